#pragma once
// The default font the build bakes with the asset baker, tools/baker: a
// metrics file "default.json" next to its atlas in a fonts folder.
#include <string>

namespace platform {

// Loads fontsDir/default.json and makes it engine::DefaultFont(); false with error set.
bool UseDefaultFont(const std::string& fontsDir, std::string& error);

// The build tree's fonts folder, for tests and benchmarks only (library
// platform_build_fonts; the app finds its data from where it runs): mount it
// as "fonts" and scenes reach the default font as {"font": "fonts/default.json"}.
const char* BakedFontDir();
// UseDefaultFont on BakedFontDir().
bool UseBakedDefaultFont(std::string& error);

}  // namespace platform
