/*
 * Loads default.json from the given folder and makes it the engine's default font, changing
 * nothing if loading fails.
 */
#include "platform/sdl/baked_font.h"

#include "engine/render/font_asset.h"

namespace platform {

bool UseDefaultFont(const std::string& fontsDir, std::string& error) {
    std::shared_ptr<engine::Font> font = engine::LoadFont(fontsDir + "/default.json", error);
    if (!font) return false;
    engine::SetDefaultFont(std::move(font));
    return true;
}

}  // namespace platform
