/*
 * Gets pixels and line measures out of font files with FreeType. A shared cache opens each font
 * once and hands out the same face every time, and that face carries its current size and a single
 * glyph slot. So the size is set again for each call, and results are copied out before the next
 * load replaces them. Problems come back as text, and the picture or measures are filled in only
 * once the checks have passed.
 */
#include "tools/baker/font_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace baker {

namespace {

// One FreeType library and each font opened once for the whole run; a bake
// reads a dozen glyphs from the same ten-megabyte emoji font.
class FontCache {
  public:
    // Faces belong to the library, so they are released first. library_ is still null if no font
    // was ever asked for.
    ~FontCache() {
        for (auto& entry : faces_) FT_Done_Face(entry.second);
        if (library_) FT_Done_FreeType(library_);
    }

    // The face stays the cache's own, so callers must not free it. Only fonts that opened are
    // kept, so a path that failed is tried again on the next call.
    FT_Face Open(const std::string& path, std::string& error) {
        auto found = faces_.find(path);
        if (found != faces_.end()) return found->second;
        if (!library_ && FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            error = "cannot start FreeType";
            return nullptr;
        }
        FT_Face face = nullptr;
        if (FT_New_Face(library_, path.c_str(), 0, &face) != 0) {
            error = "cannot open font " + path;
            return nullptr;
        }
        faces_[path] = face;
        return face;
    }

  private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

std::string CodepointName(char32_t cp) {
    char text[16];
    // At least four digits: U+0041, but U+1F600. Eight digits, the most 32 bits need, still fit in
    // text.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// Rows of a FreeType bitmap from the top, whatever the sign of its pitch.
const unsigned char* Row(const FT_Bitmap& bm, unsigned y) {
    if (bm.pitch >= 0) return bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    // A negative pitch stores the bottom row first. With 3 rows and a pitch of -8, row 0 is at
    // byte (3 - 1 - 0) * 8 = 16 and row 2 at byte 0.
    return bm.buffer + static_cast<ptrdiff_t>(bm.rows - 1 - y) * -bm.pitch;
}

}  // namespace

std::string RenderEmoji(const std::string& fontPath, char32_t codepoint, Image& out) {
    std::string error;
    FT_Face face = Fonts().Open(fontPath, error);
    if (!face) return error;
    if (face->num_fixed_sizes <= 0)
        return fontPath + " has no bitmap sizes (not a colour emoji font)";
    int best = 0;
    // The first of equal sizes wins: heights of 32, 64 and 64 pick index 1.
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].y_ppem > face->available_sizes[best].y_ppem) best = i;
    if (FT_Select_Size(face, best) != 0) return "cannot select the bitmap size of " + fontPath;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    if (index == 0) return fontPath + " has no glyph for " + CodepointName(codepoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0)
        return "cannot load " + CodepointName(codepoint) + " from " + fontPath;
    FT_GlyphSlot slot = face->glyph;
    // An embedded bitmap is used as it is; anything else is rendered first, and the pixel mode
    // test below then decides whether it came out in colour.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return "cannot render " + CodepointName(codepoint);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA)
        return CodepointName(codepoint) + " in " + fontPath + " is not a colour bitmap";
    out = Image(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    // FreeType's BGRA is already premultiplied, which is what Image holds.
    for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* row = Row(bm, y);
        for (unsigned x = 0; x < bm.width; ++x) {
            const unsigned char* p = row + x * 4;
            out.At(static_cast<int>(x), static_cast<int>(y)) = {p[2] / 255.0f, p[1] / 255.0f,
                                                                p[0] / 255.0f, p[3] / 255.0f};
        }
    }
    return "";
}

std::string RenderGlyphCoverage(const std::string& fontPath, char32_t codepoint, int pixelSize,
                                GlyphCoverage& out, bool& missing) {
    missing = false;
    std::string error;
    FT_Face face = Fonts().Open(fontPath, error);
    if (!face) return error;
    // A width of 0 means the same as the height. The size is set every time because the shared
    // face keeps the one from the last call.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return "cannot set size " + std::to_string(pixelSize) + " on " + fontPath;
    const FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 is the font's missing-glyph picture, so loading it could succeed and draw the wrong
    // thing.
    if (index == 0) {
        missing = true;
        return fontPath + " has no glyph for " + CodepointName(codepoint);
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        return "cannot render " + CodepointName(codepoint) + " from " + fontPath;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // A blank glyph (a space) has no pixels and no pixel mode to check.
    if (bm.rows > 0 && bm.width > 0 && (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.num_grays != 256))
        return CodepointName(codepoint) + " did not render as 8-bit coverage";
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // FreeType counts the advance in 1/64 pixel: 1664 becomes 26.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    out.coverage.assign(static_cast<size_t>(bm.width) * bm.rows, 0);
    for (unsigned y = 0; y < bm.rows; ++y) {
        // A row may take more bytes in memory than its width, so just width bytes are copied and
        // coverage ends up without gaps.
        const unsigned char* row = Row(bm, y);
        std::copy(row, row + bm.width, out.coverage.begin() + static_cast<ptrdiff_t>(y * bm.width));
    }
    return "";
}

std::string RenderGlyph(const std::string& fontPath, char32_t codepoint, int pixelSize,
                        Image& out) {
    GlyphCoverage glyph;
    bool missing = false;
    const std::string error = RenderGlyphCoverage(fontPath, codepoint, pixelSize, glyph, missing);
    if (!error.empty()) return error;
    out = Image(glyph.width, glyph.height);
    // White premultiplied by its coverage is the same value in all four channels. A blank glyph
    // leaves a 0 x 0 image and still succeeds.
    for (size_t i = 0; i < glyph.coverage.size(); ++i) {
        const float c = glyph.coverage[i] / 255.0f;
        out.pixels[i] = {c, c, c, c};
    }
    return "";
}

std::string MeasureLines(const std::string& fontPath, int pixelSize, LineMetrics& out) {
    std::string error;
    FT_Face face = Fonts().Open(fontPath, error);
    if (!face) return error;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return "cannot set size " + std::to_string(pixelSize) + " on " + fontPath;
    out.ascent = static_cast<double>(face->size->metrics.ascender) / 64.0;
    // FreeType's descender is negative below the baseline, so the sign is turned: -640 gives 10
    // pixels.
    out.descent = -static_cast<double>(face->size->metrics.descender) / 64.0;
    out.lineHeight = static_cast<double>(face->size->metrics.height) / 64.0;
    return "";
}

}  // namespace baker
