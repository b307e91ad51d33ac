#include "engine/scene/component_builder.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/json_values.h"

namespace engine {

ValueRange Between(double min, double max, ValueRange::Outside outside) {
    return ValueRange{min, max, outside};
}

ValueRange AtLeast(double min) {
    ValueRange r;
    r.min = min;
    return r;
}

bool ReadDescribedKeys(const nlohmann::json& j, Component& c, SceneContext& ctx,
                       const std::vector<ComponentKey>& keys) {
    if (!j.is_object()) {
        ctx.Warn("a component must be a JSON object");
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const ComponentKey* known = nullptr;
        for (const ComponentKey& k : keys)
            if (k.name == key) known = &k;
        if (!known)
            ctx.Warn("unknown key '" + key + "' skipped");
        else if (!known->read(c, value, ctx))
            WarnValue(ctx, key, known->expected, value);
    }
    return true;
}

namespace keys {
namespace {

// Numbers in messages as a person writes them: 1, 0.5, 10000.
std::string Shown(double d) {
    std::ostringstream out;
    out << d;
    return out.str();
}

}  // namespace

const char* const kObjectRefExpected = "{\"object\": path}, a path or null";

bool Read(const nlohmann::json& j, bool& out) {
    return ReadBool(j, out);
}
bool Read(const nlohmann::json& j, int& out) {
    return ReadInt(j, out);
}
bool Read(const nlohmann::json& j, float& out) {
    return ReadFloat(j, out);
}
bool Read(const nlohmann::json& j, std::string& out) {
    return ReadString(j, out);
}
bool Read(const nlohmann::json& j, Color& out) {
    return ReadColor(j, out);
}
bool Read(const nlohmann::json& j, Vec2& out) {
    return ReadVec2(j, out);
}

std::string Expected(const bool*) {
    return "true or false";
}
std::string Expected(const int*) {
    return "an integer";
}
std::string Expected(const float*) {
    return "a number";
}
std::string Expected(const std::string*) {
    return "a string";
}
std::string Expected(const Color*) {
    return "a colour [r, g, b, a] or \"#rrggbb\"";
}
std::string Expected(const Vec2*) {
    return "[x, y]";
}

std::string ExpectedInRange(const ValueRange& range, bool wholeNumber) {
    std::string what = wholeNumber ? "an integer" : "a number";
    const bool low = std::isfinite(range.min), high = std::isfinite(range.max);
    if (low && high) return what + " " + Shown(range.min) + ".." + Shown(range.max);
    if (low) return what + " >= " + Shown(range.min);
    if (high) return what + " <= " + Shown(range.max);
    return what;
}

bool ReadInRange(const nlohmann::json& j, const ValueRange& range, const std::string& key,
                 SceneContext& ctx, double& out, bool wholeNumber) {
    double d = 0;
    if (wholeNumber) {
        int n = 0;
        if (!ReadInt(j, n)) return false;
        d = n;
    } else {
        float f = 0;
        if (!ReadFloat(j, f)) return false;
        d = f;
    }
    if (d >= range.min && d <= range.max) {
        out = d;
        return true;
    }
    if (range.outside == ValueRange::Outside::Refuse) return false;
    out = d < range.min ? range.min : range.max;
    ctx.Warn("'" + key + "' takes " + ExpectedInRange(range, wholeNumber) + ", found " + Shown(d) +
             "; clamped to " + Shown(out));
    return true;
}

bool ReadEnum(const nlohmann::json& j, const std::vector<std::string>& names, int& out) {
    if (j.is_string()) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == j.get_ref<const std::string&>()) {
                out = static_cast<int>(i);
                return true;
            }
        return false;
    }
    int n = 0;
    if (!ReadInt(j, n) || n < 0 || n >= static_cast<int>(names.size())) return false;
    out = n;
    return true;
}

std::string ExpectedEnum(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return "one of " + list;
}

bool ReadAssetPath(const nlohmann::json& j, const std::string& type, bool pathAlone,
                   std::string& path, bool& isNull) {
    isNull = false;
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (pathAlone && j.is_string()) {
        path = j.get<std::string>();
        return true;
    }
    return j.is_object() && j.size() == 1 && j.contains(type) && ReadString(j[type], path);
}

std::string ExpectedAsset(const std::string& type, bool pathAlone) {
    return "{\"" + type + "\": path}" + (pathAlone ? ", a path" : "") + " or null";
}

void LoadTyped(SceneContext& ctx, const std::string& key, const std::string& type,
               const std::string& path, const std::function<bool(std::shared_ptr<Asset>)>& assign) {
    if (!assign(ctx.LoadAsset(type, path)))
        ctx.Warn("'" + key + "' takes a " + type + " asset, found '" + path +
                 "' of another kind; skipped");
}

bool ReadObjectRef(const nlohmann::json& j, SceneContext& ctx,
                   std::function<void(GameObject*)> assign) {
    if (j.is_null()) {
        assign(nullptr);
        return true;
    }
    nlohmann::json ref;
    if (j.is_string())
        ref = {{"object", j}};
    else if (j.is_object() && j.size() == 1 && j.contains("object") && j["object"].is_string())
        ref = j;
    else
        return false;
    ctx.DeferObjectRef(ref, std::move(assign));
    return true;
}

}  // namespace keys
}  // namespace engine
