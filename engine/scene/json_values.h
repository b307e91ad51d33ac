#pragma once
// Reading engine value types from scene JSON. Each returns false (leaving the
// output alone) when the JSON has the wrong shape, so callers can warn.
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"

namespace engine {

bool ReadVec2(const nlohmann::json& j, Vec2& out);    // [x, y]
bool ReadVec3(const nlohmann::json& j, Vec3& out);    // [x, y, z] or [x, y] (z = 0)
bool ReadColor(const nlohmann::json& j, Color& out);  // [r, g, b, a] or [r, g, b] or "#rrggbb[aa]"
bool ReadFloat(const nlohmann::json& j, float& out);  // any finite number
bool ReadInt(const nlohmann::json& j, int& out);      // an integer within int range
bool ReadBool(const nlohmann::json& j, bool& out);
bool ReadString(const nlohmann::json& j, std::string& out);

// Where the text first nests arrays and objects deeper than limit, or npos.
// The parser and the json destructor recurse, so a hostile file is refused
// before parsing; this flat scan cannot run out of stack itself.
size_t TooDeepAt(std::string_view text, int limit);

nlohmann::json ToJson(Vec2 v);
nlohmann::json ToJson(Vec3 v);
nlohmann::json ToJson(Color c);

}  // namespace engine
