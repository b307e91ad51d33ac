#pragma once
// Pictures from font files through FreeType: colour emoji and plain glyphs.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/baker/image.h"

namespace baker {

// The colour bitmap of one code point from a colour bitmap font (CBDT), at
// the font's largest fixed size. Empty string on success, else what went wrong.
std::string RenderEmoji(const std::string& fontPath, char32_t codepoint, Image& out);

// One glyph rendered at pixelSize, white with its coverage as alpha, cropped
// to its ink.
std::string RenderGlyph(const std::string& fontPath, char32_t codepoint, int pixelSize, Image& out);

// A glyph as a font atlas needs it: 8-bit coverage rows from the top, the
// offset of its top-left from the pen (FreeType's bitmap left and top, y up)
// and the pen's advance in pixels.
struct GlyphCoverage {
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;
};

// The glyph of codepoint at pixelSize. Empty string on success; missing is
// set (and the text names it) when the font has no such glyph.
std::string RenderGlyphCoverage(const std::string& fontPath, char32_t codepoint, int pixelSize,
                                GlyphCoverage& out, bool& missing);

// Line metrics at pixelSize, in pixels: ascent and descent both positive.
struct LineMetrics {
    double ascent = 0, descent = 0, lineHeight = 0;
};
std::string MeasureLines(const std::string& fontPath, int pixelSize, LineMetrics& out);

}  // namespace baker
