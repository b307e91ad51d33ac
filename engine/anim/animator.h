#pragma once
// The Animator component: runs an AnimatorController on its object. Each
// frame (StepAnimators, frame step 6) it takes at most one transition, then
// advances the current state's time by dt x speed, writes the clip's curves
// and raises the clip's events.
//
// Rules:
// - Parameters keep their values whatever happens to the object: they can be
//   set before the animator first runs and while it is disabled or inactive.
//   Unknown names are logged once per animator and name, and change nothing.
//   A trigger and a bool are both one flag: SetBool on a trigger sets or
//   clears it, SetTrigger on a bool sets it true (scenes set a trigger with
//   one operation and clear it as a bool with another).
// - A trigger stays set until a transition whose conditions name it is taken
//   (or ResetTrigger).
// - An animator starts in the controller's default state. When it has run and
//   then is skipped by StepAnimators (disabled, or its object inactive), it
//   goes back to the default state at time 0, so an object shown again plays
//   from the start; Play while skipped picks the state it resumes in.
// - Play(state) enters the state at time 0 at once, unless it is the state
//   playing now: then time goes on.
// - Events: each event is raised once every time state time passes it (a
//   looping clip raises it each loop, also several times in one long frame),
//   in time order, in the frame that reaches it; an event at the clip's length
//   is raised when time gets there. An event calls its operation on every
//   script of the animated object that has it (GameObject::SendMessage); when
//   none has it, one log line per animator and operation. When an event
//   changes the state (Play), the rest of that frame's events are dropped.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/object.h"
#include "engine/value.h"

namespace engine {

class World;

struct AnimatorHistoryEntry {
    enum class Kind { SetTrigger, ResetTrigger, SetBool, Play, Transition, Event };
    unsigned long long frame = 0;  // world frame count at the call
    double time = 0;               // world time at the call
    Kind kind = Kind::SetBool;
    std::string name;  // parameter, state entered, or event operation
    // SetBool: the value; Play: true when it started the state, false when it
    // was playing already; Transition: the state left; Event: the argument.
    Value value;

    // "frame 12 t=0.240 SetBool Open true"
    std::string Describe() const;
};

class Animator final : public ComponentImpl<Animator> {
  public:
    static constexpr const char* kTypeName = "Animator";
    // History keeps this many entries at most; the oldest half goes when full.
    static constexpr size_t kHistoryLimit = 1024;

    std::string TypeName() const override { return kTypeName; }

    bool enabled = true;  // a disabled animator is skipped by StepAnimators

    // Parameters go to their defaults, the default state is entered at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // --- parameters ---
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // false for an unknown name

    // --- states ---
    void Play(const std::string& stateName);
    // The state playing (or to be played on the first run); empty without a controller.
    std::string CurrentStateName() const;
    // Seconds into the state, times its speed; it grows past the clip's length.
    double StateTime() const { return stateTime_; }
    // State time over the clip's length (1 for an empty state); a looping
    // clip's goes 0..1, 1..2, ...
    double NormalizedTime() const;

    // Parameter changes, plays, transitions and events, oldest first.
    const std::vector<AnimatorHistoryEntry>& History() const { return history_; }
    void ClearHistory() { history_.clear(); }

  private:
    friend void StepAnimators(World& world, float dt);

    // One frame's work; StepAnimators calls it for running animators.
    void Advance(float dt);
    // StepAnimators skipped this one (disabled or inactive object).
    void Skip();
    // Takes the first ready transition; true when one was taken.
    bool TakeTransition();
    bool Ready(const AnimatorTransition& t) const;
    void Enter(int state);
    void ApplyCurves(const AnimationClip& clip, double clipTime);
    void RaiseEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    // Index of the named parameter (of either type), or -1 after a log line.
    int Parameter(const std::string& name, ParameterType type) const;
    void Record(AnimatorHistoryEntry::Kind kind, const std::string& name, Value value);
    void WarnOnce(const std::string& message) const;
    std::string Where() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<char> values_;  // per parameter: bool value, or trigger set
    int state_ = -1;
    double stateTime_ = 0;
    bool atEntry_ = true;  // the state has not advanced yet (its events at 0 are due)
    bool hasRun_ = false;
    unsigned long long entries_ = 0;  // counts state entries
    std::vector<AnimatorHistoryEntry> history_;
    mutable std::set<std::string> warned_;
};

// Frame step 6: every enabled Animator on an active object, in hierarchy
// order (transitions, time, curves, events). Animators skipped this frame go
// back to their default state (see above).
void StepAnimators(World& world, float dt);

}  // namespace engine
