/*
 * Converts between JSON and the engine's small value types, and measures nesting in raw text. The
 * vector and colour readers fill a local first and copy it out once every part has passed, so [1,
 * "x"] does not leave half a vector behind. The ToJson forms are arrays that the matching readers
 * accept.
 */
#include "engine/scene/json_values.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {
// The limit sits below the largest float, about 3.4e38, so the narrowing cannot overflow to
// infinity. 1e39 is a finite double and is still refused.
bool Num(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return false;
    out = static_cast<float>(d);
    return true;
}
// Returns -1 for anything but a hex digit, which ReadColor takes as a refusal.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadFloat(const nlohmann::json& j, float& out) {
    return Num(j, out);
}

bool ReadInt(const nlohmann::json& j, int& out) {
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.is_number_unsigned()) {
        auto v = j.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool ReadBool(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool ReadString(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool ReadVec2(const nlohmann::json& j, Vec2& out) {
    Vec2 v;
    if (!j.is_array() || j.size() != 2 || !Num(j[0], v.x) || !Num(j[1], v.y)) return false;
    out = v;
    return true;
}

bool ReadVec3(const nlohmann::json& j, Vec3& out) {
    Vec3 v;
    // The size is tested before indexing, since the elements are then read by position.
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    if (!Num(j[0], v.x) || !Num(j[1], v.y)) return false;
    if (j.size() == 3 && !Num(j[2], v.z)) return false;
    out = v;
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& out) {
    Color c;
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Lengths 7 and 9 are '#' plus three or four digit pairs. "#ff8000" gives 255, 128 and 0,
        // so about 1, 0.502 and 0, and alpha keeps the 1 it starts with.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Hex(s[i + 1]), lo = i + 2 < s.size() ? Hex(s[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Array parts are taken as written, with no division by 255, so 1 here equals ff in the string
    // form. Three parts leave alpha at Color's own default.
    if (!Num(j[0], c.r) || !Num(j[1], c.g) || !Num(j[2], c.b)) return false;
    if (j.size() == 4 && !Num(j[3], c.a)) return false;
    out = c;
    return true;
}

nlohmann::json ToJson(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}
nlohmann::json ToJson(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}
nlohmann::json ToJson(Color c) {
    return nlohmann::json::array({c.r, c.g, c.b, c.a});
}

// Brackets inside strings do not count, and a backslash hides the next character, so an escaped
// quote does not end the string. With limit 2, "[[[" returns 2, the offset of the third bracket.
// Whether brackets match is left to the parser.
size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace engine
