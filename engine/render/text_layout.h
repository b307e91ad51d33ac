#pragma once
// Places the glyphs of a string inside a rectangle: lines broken at '\n' and,
// when a word would cross the right edge, at the space before it; the block
// of lines aligned in the rectangle. Lines that do not fit in height still
// show (text overflows rather than disappearing).
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace engine {

struct PlacedGlyph {
    const Glyph* glyph = nullptr;
    Rect quad{};  // in the rect's space (lower-left, y up)
};

struct TextLine {
    size_t begin = 0, end = 0;  // range of codepoints, end exclusive
    float width = 0;            // without trailing spaces
};

// Reused from one layout to the next, so laying out text each frame does not allocate.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // visible glyphs only (spaces take no quad)
    int lineCount = 0;
    Rect bounds{};  // the aligned block of lines (line boxes, not ink)
    std::u32string codepoints;
    std::vector<const Glyph*> resolved;  // per code point: its glyph, '?' or null
    std::vector<TextLine> lines;
};

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
void DecodeUtf8(const std::string& text, std::u32string& out);

// Lays out text at fontSize (units of rect) with the font's metrics scaled
// from its pixelSize. Code points the font lacks are drawn as '?' when it has
// one, else skipped. A rect of zero width does not wrap.
void LayoutText(const Font& font, const std::string& text, float fontSize, TextAlignment alignment,
                Rect rect, TextLayoutResult& out);

}  // namespace engine
