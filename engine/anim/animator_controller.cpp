/*
 * Turns JSON text into an AnimatorController or a lone AnimationClip, refusing the whole text at
 * the first error. The readers pass one Reader along, which keeps the error message, and fill the
 * controller in a fixed order: parameters, states, default state, transitions. That order matters
 * because names are turned into indices into the lists already read. Clip files are fetched
 * through a callback, so parsing does not depend on where the files come from;
 * LoadAnimatorControllerFrom supplies one that reads from the asset database.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "engine/anim/json_reader.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/json_values.h"

namespace engine {
namespace {

using anim_json::At;
using anim_json::Reader;
using nlohmann::json;

bool ReadParameters(const json& j, Reader& r, AnimatorController& c) {
    const std::string at = "/parameters";
    if (!j.is_array()) return r.Fail(at, "\"parameters\" must be an array");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string here = At(at, i);
        const json& p = j[i];
        if (!p.is_object()) return r.Fail(here, "a parameter must be an object");
        r.WarnUnknownKeys(p, here, {"name", "type", "default"});
        AnimatorParameter param;
        // The contains test must come first: on a const json, operator[] with a missing key is
        // undefined behaviour.
        if (!p.contains("name") || !ReadString(p["name"], param.name) || param.name.empty())
            return r.Fail(here, "a parameter needs a \"name\"");
        // The list holds just the parameters read so far, so this finds an earlier one of the same
        // name.
        if (c.FindParameter(param.name) >= 0)
            return r.Fail(here, "a second parameter named '" + param.name + "'");
        // There is no default type: without the key the string stays empty and ends in the refusal
        // below.
        std::string type;
        if (p.contains("type")) ReadString(p["type"], type);
        if (type == "trigger")
            param.type = ParameterType::Trigger;
        else if (type == "bool")
            param.type = ParameterType::Bool;
        else
            return r.Fail(here, "\"type\" must be \"trigger\" or \"bool\"");
        // A trigger with a default is refused even when the value is false.
        if (auto d = p.find("default"); d != p.end()) {
            if (param.type != ParameterType::Bool)
                return r.Fail(At(here, "default"), "only bool parameters have a default");
            if (!ReadBool(*d, param.defaultValue))
                return r.Fail(At(here, "default"), "\"default\" must be true or false");
        }
        // The position in this list is the index that conditions store and that the Animator uses
        // for its flags, so file order is kept.
        c.parameters.push_back(std::move(param));
    }
    return true;
}

// Clip files named by more than one state are read once.
using ClipCache = std::map<std::string, std::shared_ptr<const AnimationClip>>;

// Accepts an inline clip object or the path of a clip file. A file's clip is shared by the states
// that name it, while an inline clip belongs to its one state.
bool ReadStateClip(const json& j, Reader& r, const std::string& at, const ClipFileReader& readClip,
                   ClipCache& cache, AnimatorState& state) {
    if (j.is_object()) {
        auto clip = std::make_shared<AnimationClip>();
        if (!anim_json::ReadClip(j, r, at, *clip)) return false;
        // The Animator's log lines name the clip, so an unnamed inline clip borrows the state's
        // name.
        if (clip->name.empty()) clip->name = state.name;
        state.clip = std::move(clip);
        return true;
    }
    std::string path;
    if (!ReadString(j, path)) return r.Fail(at, "\"clip\" must be a clip object or a file path");
    // A hit skips the path check and the read, since a path enters the cache only after its clip
    // was checked, read and parsed.
    if (auto it = cache.find(path); it != cache.end()) {
        state.clip = it->second;
        return true;
    }
    std::string why;
    if (!AssetDatabase::CheckPath(path, why)) return r.Fail(at, "clip path '" + path + "': " + why);
    std::string text;
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (!readClip) return r.Fail(at, "clip file '" + path + "' cannot be read here");
    if (!readClip(path, text, why)) return r.Fail(at, "clip file '" + path + "': " + why);
    // The clip file gets its own Reader so that problems inside it are reported against that file.
    // Its message is then wrapped in the outer Reader's, which adds the place in the controller.
    Reader clipReader(path);
    json clipJson;
    auto clip = std::make_shared<AnimationClip>();
    if (!clipReader.Parse(text, clipJson) || !anim_json::ReadClip(clipJson, clipReader, "", *clip))
        return r.Fail(at, "clip file refused: " + clipReader.error());
    // Named after the file and not the state, because several states may share this clip:
    // "clips/wave.json" gives "wave".
    if (clip->name.empty()) clip->name = std::filesystem::path(path).stem().string();
    // Must come before the move below, which leaves clip null.
    cache[path] = clip;
    state.clip = std::move(clip);
    return true;
}

bool ReadStates(const json& j, Reader& r, const ClipFileReader& readClip, AnimatorController& c) {
    const std::string at = "/states";
    // An empty list is refused because defaultState is 0 unless the file names another, and that
    // index has to exist.
    if (!j.is_array() || j.empty()) return r.Fail(at, "\"states\" must be a non-empty array");
    // Lives for this one call, so clips are shared within a controller but not between
    // controllers.
    ClipCache cache;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string here = At(at, i);
        const json& s = j[i];
        if (!s.is_object()) return r.Fail(here, "a state must be an object");
        r.WarnUnknownKeys(s, here, {"name", "clip", "speed"});
        AnimatorState state;
        if (!s.contains("name") || !ReadString(s["name"], state.name) || state.name.empty())
            return r.Fail(here, "a state needs a \"name\"");
        // Transitions use this name in "from" to mean no particular state, so a real state of that
        // name could not be told apart.
        if (state.name == AnimatorController::kAnyStateName)
            return r.Fail(here, "\"Any State\" cannot be a state's name");
        if (c.FindState(state.name) >= 0)
            return r.Fail(here, "a second state named '" + state.name + "'");
        // Speed 0 is allowed and holds state time at 0: the clip shows its first pose, and with a
        // clip longer than 0 an exit time of 1 is not reached.
        if (auto sp = s.find("speed"); sp != s.end())
            if (!ReadFloat(*sp, state.speed) || state.speed < 0)
                return r.Fail(At(here, "speed"), "\"speed\" must be a number >= 0");
        // A null clip counts as no clip and leaves an empty state.
        if (auto clip = s.find("clip"); clip != s.end() && !clip->is_null())
            if (!ReadStateClip(*clip, r, At(here, "clip"), readClip, cache, state)) return false;
        c.states.push_back(std::move(state));
    }
    return true;
}

bool ReadCondition(const json& j, Reader& r, const std::string& at, const AnimatorController& c,
                   AnimatorCondition& out) {
    // Exactly one key is allowed, and it must be one of the two, so begin() below is sure to be
    // the parameter's name. {"if": "A", "ifNot": "B"} has two keys and is refused; it has to be
    // written as two conditions.
    if (!j.is_object() || j.size() != 1 || !(j.contains("if") || j.contains("ifNot")))
        return r.Fail(at, "a condition is {\"if\": parameter} or {\"ifNot\": parameter}");
    out.mode = j.contains("if") ? ConditionMode::If : ConditionMode::IfNot;
    std::string name;
    if (!ReadString(j.begin().value(), name)) return r.Fail(at, "the parameter must be a name");
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) return r.Fail(at, "no parameter named '" + name + "'");
    // A transition can wait for a trigger to be set but not for it to be clear.
    if (out.mode == ConditionMode::IfNot &&
        c.parameters[out.parameter].type == ParameterType::Trigger)
        return r.Fail(at, "\"ifNot\" takes a bool; '" + name + "' is a trigger");
    return true;
}

bool ReadTransitions(const json& j, Reader& r, AnimatorController& c) {
    const std::string at = "/transitions";
    if (!j.is_array()) return r.Fail(at, "\"transitions\" must be an array");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string here = At(at, i);
        const json& t = j[i];
        if (!t.is_object()) return r.Fail(here, "a transition must be an object");
        r.WarnUnknownKeys(t, here,
                          {"from", "to", "conditions", "hasExitTime", "exitTime", "duration",
                           "canTransitionToSelf"});
        AnimatorTransition tr;
        std::string from, to;
        if (!t.contains("from") || !ReadString(t["from"], from))
            return r.Fail(here, "a transition needs \"from\" (a state or \"Any State\")");
        // tr.from starts as kAnyState, so "Any State" needs no lookup.
        if (from != AnimatorController::kAnyStateName) {
            tr.from = c.FindState(from);
            if (tr.from < 0) return r.Fail(At(here, "from"), "no state named '" + from + "'");
        }
        if (!t.contains("to") || !ReadString(t["to"], to))
            return r.Fail(here, "a transition needs \"to\" (a state)");
        // "Any State" fails as a target, because ReadStates lets no state have that name.
        tr.to = c.FindState(to);
        if (tr.to < 0) return r.Fail(At(here, "to"), "no state named '" + to + "'");
        if (auto conds = t.find("conditions"); conds != t.end()) {
            if (!conds->is_array())
                return r.Fail(At(here, "conditions"), "\"conditions\" must be an array");
            for (size_t k = 0; k < conds->size(); ++k) {
                AnimatorCondition cond;
                if (!ReadCondition((*conds)[k], r, At(At(here, "conditions"), k), c, cond))
                    return false;
                tr.conditions.push_back(cond);
            }
        }
        // The presence of "exitTime" sets the default and an explicit "hasExitTime" then overrides
        // it. {"exitTime": 0.5} waits for half the clip, the same with "hasExitTime": false does
        // not wait, and "hasExitTime": true alone waits for the default exitTime of 1.
        tr.hasExitTime = t.contains("exitTime");
        if (auto h = t.find("hasExitTime"); h != t.end() && !ReadBool(*h, tr.hasExitTime))
            return r.Fail(At(here, "hasExitTime"), "\"hasExitTime\" must be true or false");
        if (auto e = t.find("exitTime"); e != t.end())
            if (!ReadFloat(*e, tr.exitTime) || tr.exitTime < 0)
                return r.Fail(At(here, "exitTime"), "\"exitTime\" must be a number >= 0");
        if (auto s = t.find("canTransitionToSelf");
            s != t.end() && !ReadBool(*s, tr.canTransitionToSelf))
            return r.Fail(At(here, "canTransitionToSelf"), "must be true or false");
        // The value is checked but not stored: -1 refuses the file, while 0.25 is logged and the
        // state still changes at once.
        if (auto d = t.find("duration"); d != t.end()) {
            float duration = 0;
            if (!ReadFloat(*d, duration) || duration < 0)
                return r.Fail(At(here, "duration"), "\"duration\" must be a number >= 0");
            if (duration != 0) r.Warn(At(here, "duration"), "no blending: duration treated as 0");
        }
        // File order is kept because TakeTransition takes the first ready transition in this list,
        // so the order sets the priority within each group.
        c.transitions.push_back(std::move(tr));
    }
    return true;
}

// The keys are looked up by name, so they may stand in any order in the file while being read in
// the order their references need. Only "states" is required.
bool ReadController(const json& j, Reader& r, const ClipFileReader& readClip,
                    AnimatorController& c) {
    if (!j.is_object()) return r.Fail("", "a controller must be a JSON object");
    r.WarnUnknownKeys(j, "", {"name", "parameters", "states", "defaultState", "transitions"});
    if (auto n = j.find("name"); n != j.end() && !ReadString(*n, c.name))
        return r.Fail("/name", "\"name\" must be a string");
    if (auto p = j.find("parameters"); p != j.end() && !ReadParameters(*p, r, c)) return false;
    auto states = j.find("states");
    if (states == j.end()) return r.Fail("", "a controller needs \"states\"");
    if (!ReadStates(*states, r, readClip, c)) return false;
    if (auto d = j.find("defaultState"); d != j.end()) {
        std::string name;
        if (!ReadString(*d, name))
            return r.Fail("/defaultState", "\"defaultState\" must be a name");
        // A failed lookup stores -1 here, but the refusal on the next line makes
        // ParseAnimatorController drop the whole controller.
        c.defaultState = c.FindState(name);
        if (c.defaultState < 0) return r.Fail("/defaultState", "no state named '" + name + "'");
    }
    // Read last, since transitions refer to both states and parameters by index.
    if (auto t = j.find("transitions"); t != j.end() && !ReadTransitions(*t, r, c)) return false;
    return true;
}

}  // namespace

// A linear search for an exact match. The loader also calls it while the list is still growing, to
// find duplicates.
int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> ParseAnimatorController(std::string_view text,
                                                            const std::string& file,
                                                            const ClipFileReader& readClip,
                                                            std::string& error) {
    Reader r(file);
    json j;
    auto c = std::make_shared<AnimatorController>();
    // The controller is read only if the text parsed. On failure the half-filled controller is
    // released and the caller gets null; on success error is left untouched.
    if (!r.Parse(text, j) || !ReadController(j, r, readClip, *c)) {
        error = r.error();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> LoadAnimatorControllerFrom(AssetDatabase& assets,
                                                               const std::string& path,
                                                               std::string& error) {
    std::string text;
    if (!assets.ReadText(path, text, error)) {
        // A failed read happens before there is a Reader to name the file, so the path is put in
        // front here.
        error = path + ": " + error;
        return nullptr;
    }
    // Clip files are assets beside the controller, read through the same check.
    ClipFileReader readClip = [&assets, &path](const std::string& clip, std::string& out,
                                               std::string& why) {
        std::string clipPath;
        // Beside works out the clip's path from the controller's, and the read follows only if
        // that succeeds; the step that fails gives the reason in why.
        return AssetDatabase::Beside(path, clip, clipPath, why) &&
               assets.ReadText(clipPath, out, why);
    };
    // The callback holds references to assets and path. That works because it is used during this
    // call only and is not stored in the controller.
    return ParseAnimatorController(text, path, readClip, error);
}

std::shared_ptr<AnimationClip> ParseAnimationClip(std::string_view text, const std::string& file,
                                                  std::string& error) {
    Reader r(file);
    json j;
    auto clip = std::make_shared<AnimationClip>();
    // Reads the same clip format as a controller's clips, but a clip without a name stays unnamed
    // here, as neither a state nor the file name is used to fill it in.
    if (!r.Parse(text, j) || !anim_json::ReadClip(j, r, "", *clip)) {
        error = r.error();
        return nullptr;
    }
    return clip;
}

}  // namespace engine
