// The build tree's baked fonts, for tests and benchmarks (never the app).
#include "platform/sdl/baked_font.h"

namespace platform {

const char* BakedFontDir() {
    return KIDS_BAKED_FONT_DIR;
}

bool UseBakedDefaultFont(std::string& error) {
    return UseDefaultFont(BakedFontDir(), error);
}

}  // namespace platform
