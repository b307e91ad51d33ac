/*
 * Turns JSON values into component values and words what each key takes. ReadDescribedKeys matches
 * a component's JSON keys against its key list; a reader that returns false stays silent, and the
 * key's expected text goes back to the walker for the warning. The Expected functions must
 * therefore agree with what their readers accept. ReadInRange, when it clamps, and LoadTyped warn
 * by themselves, and object references are finished later through the context.
 */
#include "engine/scene/component_builder.h"

#include <cmath>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/json_values.h"

namespace engine {

bool ReadDescribedKeys(const nlohmann::json& j, Component& c, SceneContext& ctx,
                       const std::vector<ComponentKey>& keys) {
    if (!j.is_object()) {
        ctx.Warn("a component must be a JSON object");
        return false;
    }
    // "type" counts as taken without being read, so it is not reported as unknown. If two entries
    // share a name, the first one decides, even when it refuses the value.
    WalkKeys(j, ctx,
             [&](const std::string& key, const nlohmann::json& value, std::string& expected) {
                 if (key == "type") return KeyRead::Taken;
                 for (const ComponentKey& k : keys) {
                     if (k.name != key) continue;
                     if (k.read(c, value, ctx)) return KeyRead::Taken;
                     expected = k.expected;
                     return KeyRead::Refused;
                 }
                 return KeyRead::Unknown;
             });
    return true;
}

namespace keys {
namespace {

// Numbers in messages as a person writes them: 1, 0.5, 10000.
std::string Shown(double d) {
    // The stream's default format keeps six significant digits and drops trailing zeros, so 0.50
    // shows as 0.5 but 1234567 as 1.23457e+06.
    std::ostringstream out;
    out << d;
    return out.str();
}

// Decodes s when it is exactly one UTF-8 character in the 16-bit range.
bool OneChar16(const std::string& s, char16_t& out) {
    // Bytes are read as unsigned, since plain char may be signed and then no byte would compare as
    // 0x80 or above.
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    unsigned cp = 0;
    size_t len = 0;
    if (s.empty()) return false;
    // The lead byte gives the length and the top bits of the code. Four-byte characters are
    // refused, as their codes do not fit in 16 bits.
    if (b[0] < 0x80)
        cp = b[0], len = 1;
    else if ((b[0] & 0xE0) == 0xC0)
        cp = b[0] & 0x1Fu, len = 2;
    else if ((b[0] & 0xF0) == 0xE0)
        cp = b[0] & 0x0Fu, len = 3;
    else
        return false;
    // Refuses a second character as well as a cut-off one, and keeps the loop below inside the
    // string.
    if (s.size() != len) return false;
    for (size_t i = 1; i < len; ++i) {
        if ((b[i] & 0xC0) != 0x80) return false;
        // Each further byte adds six bits: for C3 A9, 3 becomes (3 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b[i] & 0x3Fu);
    }
    // Surrogate codes are halves of a pair, not characters.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    out = static_cast<char16_t>(cp);
    return true;
}

}  // namespace

const char* const kObjectRefExpected = "{\"object\": path}, a path or null";

bool Read(const nlohmann::json& j, bool& out) {
    if (ReadBool(j, out)) return true;
    // Numbers other than 0 and 1 are refused rather than taken as true.
    int n = -1;
    if (!ReadInt(j, n) || (n != 0 && n != 1)) return false;
    out = n == 1;
    return true;
}
bool Read(const nlohmann::json& j, int& out) {
    if (ReadInt(j, out)) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    // 3.0 passes and 3.5 does not. The limits are tested before the cast, because converting a
    // double outside int's range is undefined.
    if (!std::isfinite(d) || d != std::floor(d) ||
        d < static_cast<double>(std::numeric_limits<int>::min()) ||
        d > static_cast<double>(std::numeric_limits<int>::max()))
        return false;
    out = static_cast<int>(d);
    return true;
}
bool Read(const nlohmann::json& j, float& out) {
    return ReadFloat(j, out);
}
bool Read(const nlohmann::json& j, std::string& out) {
    return ReadString(j, out);
}
bool Read(const nlohmann::json& j, char16_t& out) {
    // A string is always taken as a character: "7" gives code 55, while the number 7 gives code 7.
    if (j.is_string()) return OneChar16(j.get_ref<const std::string&>(), out);
    int n = -1;
    if (!ReadInt(j, n) || n < 0 || n > 0xFFFF) return false;
    out = static_cast<char16_t>(n);
    return true;
}
bool Read(const nlohmann::json& j, Color& out) {
    return ReadColor(j, out);
}
bool Read(const nlohmann::json& j, Vec2& out) {
    return ReadVec2(j, out);
}
bool Read(const nlohmann::json& j, Vec3& out) {
    return ReadVec3(j, out);
}

// The pointer parameters of these overloads only select the type; they are never read, so null
// will do.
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
std::string Expected(const char16_t*) {
    return "one character or a number 0..65535";
}
std::string Expected(const Color*) {
    return "a colour [r, g, b, a] or \"#rrggbb\"";
}
std::string Expected(const Vec2*) {
    return "[x, y]";
}
std::string Expected(const Vec3*) {
    return "[x, y, z]";
}

std::string ExpectedInRange(const ValueRange& range, bool wholeNumber) {
    std::string what = wholeNumber ? "an integer" : "a number";
    // An infinite bound counts as no bound, so a range from 0 to infinity reads "a number >= 0".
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
        if (!Read(j, n)) return false;
        d = n;
    } else {
        float f = 0;
        if (!Read(j, f)) return false;
        d = f;
    }
    // Both bounds belong to the range.
    if (d >= range.min && d <= range.max) {
        out = d;
        return true;
    }
    if (range.outside == ValueRange::Outside::Refuse) return false;
    // Clamping still counts as success, so the walker adds no second warning. With 0..1, a value
    // of 1.5 stores 1 and the message shows both numbers.
    out = d < range.min ? range.min : range.max;
    ctx.Warn("'" + key + "' takes " + ExpectedInRange(range, wholeNumber) + ", found " + Shown(d) +
             "; clamped to " + Shown(out));
    return true;
}

bool ReadEnum(const nlohmann::json& j, const std::vector<std::string>& names, int& out) {
    // A string is only looked up as a name and never parsed as a number, so "2" fails unless a
    // name is spelled that way.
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

bool ReadEnum(const nlohmann::json& j, const std::vector<std::pair<std::string, int>>& names,
              int& out) {
    if (j.is_string()) {
        for (const auto& [name, value] : names)
            if (name == j.get_ref<const std::string&>()) {
                out = value;
                return true;
            }
        return false;
    }
    int n = 0;
    if (!Read(j, n)) return false;
    // With names, the number must be one of theirs: for values 1 and 4, 2 is refused. An empty
    // list lets every integer through, though strings have already failed above.
    bool known = names.empty();
    for (const auto& entry : names) known = known || entry.second == n;
    if (!known) return false;
    out = n;
    return true;
}

std::string ExpectedEnum(const std::vector<std::pair<std::string, int>>& names) {
    if (names.empty()) return "an integer";
    std::string list;
    for (const auto& entry : names) list += (list.empty() ? "" : ", ") + entry.first;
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
    // An object with any second key is refused. contains must come before j[type], since indexing
    // a const object by a missing key is not allowed.
    return j.is_object() && j.size() == 1 && j.contains(type) && ReadString(j[type], path);
}

std::string ExpectedAsset(const std::string& type, bool pathAlone) {
    return "{\"" + type + "\": path}" + (pathAlone ? ", a path" : "") + " or null";
}

void LoadTyped(SceneContext& ctx, const std::string& key, const std::string& type,
               const std::string& path, const std::function<bool(std::shared_ptr<Asset>)>& assign) {
    // The loader gives null after its own warning, so assign should return true for null; false is
    // kept for an asset of the wrong kind.
    if (!assign(ctx.LoadAsset(type, path)))
        ctx.Warn("'" + key + "' takes a " + type + " asset, found '" + path +
                 "' of another kind; skipped");
}

bool ReadObjectRef(const nlohmann::json& j, SceneContext& ctx,
                   std::function<void(GameObject*)> assign) {
    // Null needs no lookup and is assigned at once; the other forms wait until all objects exist.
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
    // True means the form was right, not that the object was found. assign runs after this
    // function has returned, so whatever it points to must still be at the same address then.
    ctx.DeferObjectRef(ref, std::move(assign));
    return true;
}

}  // namespace keys
}  // namespace engine
