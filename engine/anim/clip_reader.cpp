/*
 * Turns a JSON clip object into an AnimationClip, checking it on the way. ReadClip drives the
 * work: it hands each curve to ReadCurve, which gets its keys through ReadKeys, and each event to
 * ReadEvent, then settles the clip length from what was kept. A false return means the clip is
 * refused; it passes straight up the calls while the shared Reader holds the message. The output
 * may be half filled by then, so callers must drop it. An unknown key or property is only logged,
 * and reading goes on.
 */
#include <algorithm>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/anim_properties.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/json_reader.h"
#include "engine/scene/json_values.h"

namespace engine::anim_json {
namespace {

using nlohmann::json;

bool ReadTime(const json& j, Reader& r, const std::string& at, float& out) {
    // Zero passes. The sign is tested only after ReadFloat has succeeded, so a failed read is
    // never judged by whatever is in out.
    if (!ReadFloat(j, out) || out < 0) return r.Fail(at, "a time must be a number >= 0");
    return true;
}

// Appends to out and compares each key with the one before it, so out must come in empty; ReadClip
// passes a fresh curve each time. An empty array is accepted and gives a curve without keys.
bool ReadKeys(const json& j, Reader& r, const std::string& at, std::vector<Keyframe>& out) {
    if (!j.is_array()) return r.Fail(at, "\"keys\" must be an array of [time, value] pairs");
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string here = At(at, i);
        const json& k = j[i];
        if (!k.is_array() || k.size() != 2) return r.Fail(here, "a key must be [time, value]");
        Keyframe key;
        if (!ReadTime(k[0], r, here, key.time)) return false;
        bool b = false;
        // Keyframes store floats only, so a boolean becomes 1 or 0: [0.5, true] gives time 0.5 and
        // value 1. Anything that is neither a boolean nor a readable number is refused.
        if (ReadBool(k[1], b))
            key.value = b ? 1.0f : 0.0f;
        else if (!ReadFloat(k[1], key.value))
            return r.Fail(here, "a key value must be a finite number or true/false");
        // Equal times are allowed, which lets a curve jump: [1, 0] then [1, 5] is accepted, while
        // [1, 0] then [0.5, 5] is refused. ReadClip relies on this order when it takes the last
        // key as the latest.
        if (!out.empty() && key.time < out.back().time)
            return r.Fail(here, "keys must be in time order");
        out.push_back(key);
    }
    return true;
}

// Returns false only on a refusal; an unusable property is warned about and
// leaves keep false.
bool ReadCurve(const json& j, Reader& r, const std::string& at, AnimationCurve& out, bool& keep) {
    keep = false;
    if (!j.is_object()) return r.Fail(at, "a curve must be an object");
    r.WarnUnknownKeys(j, at, {"path", "property", "interpolation", "keys"});
    if (auto p = j.find("path"); p != j.end() && !ReadString(*p, out.path))
        return r.Fail(At(at, "path"), "\"path\" must be a string");
    auto prop = j.find("property");
    if (prop == j.end() || !ReadString(*prop, out.property) || out.property.empty())
        return r.Fail(at, "a curve needs a \"property\" name");
    if (auto i = j.find("interpolation"); i != j.end()) {
        std::string mode;
        ReadString(*i, mode);
        if (mode == "linear")
            out.interpolation = Interpolation::Linear;
        else if (mode == "constant")
            out.interpolation = Interpolation::Constant;
        else
            return r.Fail(At(at, "interpolation"),
                          "\"interpolation\" is \"linear\" or \"constant\"");
    }
    auto keys = j.find("keys");
    if (keys == j.end()) return r.Fail(at, "a curve needs \"keys\"");
    if (!ReadKeys(*keys, r, At(at, "keys"), out.keys)) return false;
    // The lookup comes after the keys are read, so malformed keys refuse the clip even when the
    // property turns out to be unknown. The table must already be filled at this point, or valid
    // curves are skipped with a warning.
    const AnimProperty* property = AnimProperties::Get().Find(out.property);
    if (!property) {
        r.Warn(At(at, "property"), "unknown property '" + out.property + "'; curve skipped");
        return true;
    }
    // The property has the last word: a step property is held constant even if the file asked for
    // "linear", and no warning is given.
    if (property->step) out.interpolation = Interpolation::Constant;
    keep = true;
    return true;
}

// Time and operation are required, the argument is optional. Unlike a curve, an event has no skip
// path: the operation name is not looked up here, so an unknown one is stored as it stands.
bool ReadEvent(const json& j, Reader& r, const std::string& at, AnimationEvent& out) {
    if (!j.is_object()) return r.Fail(at, "an event must be an object");
    r.WarnUnknownKeys(j, at, {"time", "operation", "argument"});
    auto t = j.find("time");
    if (t == j.end()) return r.Fail(at, "an event needs a \"time\"");
    if (!ReadTime(*t, r, At(at, "time"), out.time)) return false;
    auto op = j.find("operation");
    if (op == j.end() || !ReadString(*op, out.operation) || out.operation.empty())
        return r.Fail(at, "an event needs an \"operation\" name");
    // A null argument counts as no argument, and out.argument keeps its default.
    if (auto a = j.find("argument"); a != j.end() && !a->is_null()) {
        const std::string here = At(at, "argument");
        if (a->is_boolean()) {
            out.argument = Value(a->get<bool>());
        } else if (a->is_number_integer() || a->is_number_unsigned()) {
            int i = 0;
            if (!ReadInt(*a, i)) return r.Fail(here, "the argument is out of int range");
            out.argument = Value(i);
        } else if (a->is_number_float()) {
            float f = 0;
            if (!ReadFloat(*a, f)) return r.Fail(here, "the argument must be a finite number");
            out.argument = Value(f);
        } else if (a->is_string()) {
            out.argument = Value(a->get<std::string>());
        } else {
            return r.Fail(here, "the argument must be an int, float, string or bool");
        }
    }
    return true;
}

}  // namespace

bool ReadClip(const json& j, Reader& r, const std::string& at, AnimationClip& out) {
    if (!j.is_object()) return r.Fail(at, "a clip must be an object");
    r.WarnUnknownKeys(j, at, {"name", "length", "loop", "curves", "events"});
    if (auto n = j.find("name"); n != j.end() && !ReadString(*n, out.name))
        return r.Fail(At(at, "name"), "\"name\" must be a string");
    if (auto l = j.find("loop"); l != j.end() && !ReadBool(*l, out.loop))
        return r.Fail(At(at, "loop"), "\"loop\" must be true or false");
    if (auto c = j.find("curves"); c != j.end()) {
        if (!c->is_array()) return r.Fail(At(at, "curves"), "\"curves\" must be an array");
        for (size_t i = 0; i < c->size(); ++i) {
            AnimationCurve curve;
            bool keep = false;
            if (!ReadCurve((*c)[i], r, At(At(at, "curves"), i), curve, keep)) return false;
            // Only kept curves count towards the length below, so the keys of a skipped curve
            // cannot stretch the clip or break its stated length.
            if (keep) out.curves.push_back(std::move(curve));
        }
    }
    if (auto e = j.find("events"); e != j.end()) {
        if (!e->is_array()) return r.Fail(At(at, "events"), "\"events\" must be an array");
        for (size_t i = 0; i < e->size(); ++i) {
            AnimationEvent event;
            if (!ReadEvent((*e)[i], r, At(At(at, "events"), i), event)) return false;
            out.events.push_back(std::move(event));
        }
        // Events may be listed in any order in the file. The sort is stable so that events sharing
        // a time keep their file order, and it must come before the length step, which reads the
        // last event as the latest.
        std::stable_sort(
            out.events.begin(), out.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Keys and events are both in time order here, so looking at the back of each list is enough.
    // With a last key at 1.5 and a last event at 2, latest is 2: a missing length becomes 2, a
    // length of 3 is kept, and 1.8 is refused. A clip with no keys or events and no stated length
    // gets 0.
    float latest = 0;
    for (const AnimationCurve& c : out.curves)
        if (!c.keys.empty()) latest = std::max(latest, c.keys.back().time);
    if (!out.events.empty()) latest = std::max(latest, out.events.back().time);
    if (auto l = j.find("length"); l != j.end()) {
        if (!ReadFloat(*l, out.length) || out.length < 0)
            return r.Fail(At(at, "length"), "\"length\" must be a number >= 0");
        if (latest > out.length)
            return r.Fail(At(at, "length"), "a key or event lies past the length");
    } else {
        out.length = latest;
    }
    return true;
}

}  // namespace engine::anim_json
