#include "platform/sdl/baked_font.h"

#include "engine/render/font_asset.h"

namespace platform {

const char* BakedFontPath() {
    return KIDS_BAKED_FONT;
}

const char* BakedFontDir() {
    return KIDS_BAKED_FONT_DIR;
}

bool UseBakedDefaultFont(std::string& error) {
    std::shared_ptr<engine::Font> font = engine::LoadFont(BakedFontPath(), error);
    if (!font) return false;
    engine::SetDefaultFont(std::move(font));
    return true;
}

}  // namespace platform
