#pragma once
// The default font the build bakes with the asset baker, tools/baker (into the build
// folder's assets/fonts, next to its atlas).
#include <string>

namespace platform {

// Full path of the default font's metrics file.
const char* BakedFontPath();
// The folder the build bakes fonts into: mount it as "fonts" in the asset
// database and scenes reach the default font as {"font": "fonts/default.json"}.
const char* BakedFontDir();
// Loads that font and makes it engine::DefaultFont(); false with error set.
bool UseBakedDefaultFont(std::string& error);

}  // namespace platform
