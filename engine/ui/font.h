#pragma once
// Font assets for Text. The atlas and glyph metrics are filled by the font
// loader of the rendering work; layout code only needs what is declared here.
#include <map>
#include <memory>

#include "engine/asset.h"
#include "engine/math.h"
#include "engine/ui/sprite.h"

namespace engine {

struct Glyph {
    Rect atlasRect{};  // in atlas pixels, y down from the top row (as sprite rects)
    Vec2 offset{};     // from the pen position on the baseline to the glyph's lower-left, in pixels
    float advance = 0;  // pen advance in pixels
};

struct Font : Asset {
    static constexpr const char* kAssetType = "font";

    std::shared_ptr<const SpriteSheet> atlas;
    float pixelSize = 32;   // size the atlas was baked at
    float lineHeight = 38;  // at pixelSize
    float ascent = 30;      // baseline below the line top, at pixelSize
    std::map<char32_t, Glyph> glyphs;

    const Glyph* FindGlyph(char32_t c) const {
        auto it = glyphs.find(c);
        return it == glyphs.end() ? nullptr : &it->second;
    }
};

}  // namespace engine
