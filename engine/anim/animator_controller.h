#pragma once
// Animator controllers: the parameters, states and transitions an Animator
// runs, loaded from JSON as the asset type "animator".
//
// File format (keys not listed are reported in the log and skipped; anything
// else that is wrong refuses the whole file with one message naming the file,
// the JSON pointer of the place and the problem):
//
// {
//   "parameters": [ {"name": "Open", "type": "trigger"},
//                   {"name": "Happy", "type": "bool", "default": false} ],
//   "states": [ {"name": "Idle", "clip": { ...clip... }, "speed": 1},
//               {"name": "Wave", "clip": "clips/wave.json"},
//               {"name": "Empty"} ],
//   "defaultState": "Idle",
//   "transitions": [
//     {"from": "Any State", "to": "Wave", "conditions": [{"if": "Open"}]},
//     {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//     {"from": "Idle", "to": "Empty", "conditions": [{"if": "Happy"}, {"ifNot": "Open"}]}
//   ]
// }
//
// - parameters: names unique; "type" "trigger" or "bool"; "default" (bools, false).
// - states: names unique (not "Any State"); at least one. "clip" is a clip object
//   or the path of a clip file, relative to the controller's folder (no "..").
//   No clip: an empty state, always at its end. "speed" >= 0, default 1.
// - defaultState: a state name; default the first state.
// - transitions, checked each frame before time advances: those from
//   "Any State" first, then those from the current state, each group in file
//   order; the first that is ready is taken (one per frame). Ready means every
//   condition holds and, with "hasExitTime", the state's normalized time has
//   reached "exitTime" (a fraction of the clip, may exceed 1; default 1).
//   "hasExitTime" defaults to whether "exitTime" is given. Conditions:
//   {"if": trigger} trigger set, {"if": bool} true, {"ifNot": bool} false.
//   Taking a transition consumes the triggers its conditions name. An Any State
//   transition does not go to the state already playing unless
//   "canTransitionToSelf" is true. "duration" must be 0 (no blending; another
//   value is reported and treated as 0).
//
// Clip object (inline or a clip file):
// {
//   "name": "Wave", "length": 1.0, "loop": false,
//   "curves": [ {"path": "Hand", "property": "localEulerAngles.z",
//                "interpolation": "linear", "keys": [[0, 0], [0.5, 30], [1, 0]]},
//               {"property": "active", "keys": [[0, 1], [0.9, 0]]} ],
//   "events": [ {"time": 0.5, "operation": "Ding", "argument": 3} ]
// }
// - length >= 0; default the latest key or event time. loop: default false.
// - curves: "path" below the animated object (default: the object itself);
//   "property" a name in AnimProperties (an unknown one is reported and the
//   curve skipped); "interpolation" "linear" (default) or "constant" (step
//   properties such as "active" are always constant); "keys" [time, value]
//   pairs in time order, times within 0..length, values numbers or true/false.
// - events: "time" within 0..length, in any order; "operation" a name;
//   "argument" optional int, float, string or bool.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/asset.h"

namespace engine {

enum class ParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultValue = false;
};

enum class ConditionMode { If, IfNot };  // If: trigger set or bool true; IfNot: bool false

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state
    float speed = 1;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the from state
    bool canTransitionToSelf = false;
};

struct AnimatorController : Asset {
    static constexpr const char* kAssetType = "animator";
    static constexpr const char* kAnyStateName = "Any State";

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    // Index by name, or -1.
    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
};

// Reads a clip file's text for a path relative to the controller's folder;
// false with the reason when it cannot.
using ClipFileReader =
    std::function<bool(const std::string& path, std::string& text, std::string& error)>;

// A controller from its JSON text; null with the reason in error when the text
// is refused. file names it in messages; readClip serves clip files (may be
// empty when the controller has inline clips only).
std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view text,
                                                            const std::string& file,
                                                            const ClipFileReader& readClip,
                                                            std::string& error);
class AssetDatabase;

// The controller at path in the asset database, its clip files read from
// beside it through the database (and its path check).
std::shared_ptr<AnimatorController> LoadAnimatorControllerFrom(AssetDatabase& assets,
                                                               const std::string& path,
                                                               std::string& error);
// A clip from its JSON text (a clip file alone); null with the reason.
std::shared_ptr<AnimationClip> ParseAnimationClip(std::string_view text, const std::string& file,
                                                  std::string& error);

}  // namespace engine
