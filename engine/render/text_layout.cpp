/*
 * Places text in steps: UTF-8 bytes become code points, each code point gets a glyph, and the code
 * points are split into lines that are then aligned and given quads. Lines hold index ranges into
 * codepoints, and resolved runs parallel to it; breaking and measuring read the resolved advances,
 * so glyphs must be looked up first. The result keeps Glyph pointers taken from the font, so the
 * font has to outlive it.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

const Glyph* Resolve(const Font& font, char32_t c) {
    if (const Glyph* g = font.FindGlyph(c)) return g;
    return font.FindGlyph(U'?');
}

float Advance(const TextLayoutResult& r, size_t i, float scale) {
    return r.resolved[i] ? r.resolved[i]->advance * scale : 0;
}

float LineWidth(const TextLayoutResult& r, size_t begin, size_t end, float scale) {
    while (end > begin && r.codepoints[end - 1] == U' ') --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += Advance(r, i, scale);
    return w;
}

// Appends at least one line, even for an empty range, so a blank line keeps its height. With
// advances of 10 and maxWidth 45, "ab cd ef" passes the limit at d (50): {0, 2} is stored, the
// space at 2 belongs to no line, and the next line starts at 3 with width 10 for c before d is
// added. A word with no space before it on its line is not split and runs past the edge.
void BreakParagraph(TextLayoutResult& r, size_t begin, size_t end, float scale, float maxWidth) {
    const bool wrap = maxWidth > 0;
    size_t lineStart = begin;
    size_t lastSpace = std::u32string::npos;
    float width = 0;
    for (size_t i = begin; i < end; ++i) {
        float adv = Advance(r, i, scale);
        if (r.codepoints[i] == U' ') {
            lastSpace = i;
            width += adv;
            continue;
        }
        // A tiny slack so a line measured to fit exactly is not broken by rounding.
        if (wrap && width + adv > maxWidth + 1e-3f && lastSpace != std::u32string::npos) {
            r.lines.push_back({lineStart, lastSpace, 0});
            lineStart = lastSpace + 1;
            lastSpace = std::u32string::npos;
            width = 0;
            for (size_t k = lineStart; k < i; ++k) width += Advance(r, k, scale);
        }
        width += adv;
    }
    r.lines.push_back({lineStart, end, 0});
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(const std::string& text, std::u32string& out) {
    out.clear();
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The continuation bytes must lie inside the text before they are read. For E2 82 AC, c
        // goes from 0x2 to 0x82 to 0x20AC.
        bool ok = i + static_cast<size_t>(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cb = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cb & 0xC0) != 0x80)
                ok = false;
            else
                c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so decoding resumes at the next: C0 80 gives two
            // replacements, and a valid character after a cut sequence survives.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
}

void LayoutText(const Font& font, const std::string& text, float fontSize, TextAlignment alignment,
                Rect rect, TextLayoutResult& out) {
    out.glyphs.clear();
    out.lines.clear();
    out.lineCount = 0;
    out.bounds = {};
    if (font.pixelSize <= 0 || fontSize <= 0) return;
    const float scale = fontSize / font.pixelSize;
    DecodeUtf8(text, out.codepoints);
    const std::u32string& s = out.codepoints;
    out.resolved.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) out.resolved[i] = Resolve(font, s[i]);

    size_t start = 0;
    // i runs one past the last index to close the final paragraph; empty text gives one empty line
    // and "a\n" gives two. The '\n' lies in no line, so it is not drawn even if it resolved to
    // '?'.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == U'\n') {
            BreakParagraph(out, start, i, scale, rect.width);
            start = i + 1;
        }
    }
    for (TextLine& l : out.lines) l.width = LineWidth(out, l.begin, l.end, scale);

    const Vec2 f = AlignmentFractions(alignment);
    const float lineHeight = font.lineHeight * scale;
    const float blockHeight = lineHeight * static_cast<float>(out.lines.size());
    // For a rect from 0 to 100 and a block of 40, fractions of 1, 0.5 and 0 give a top of 100, 70
    // and 40. A block of 140 at 0.5 gives 120, sticking out by 20 at both ends.
    const float top = rect.y + rect.height - (1 - f.y) * (rect.height - blockHeight);
    float minX = 0, maxX = 0;
    for (size_t li = 0; li < out.lines.size(); ++li) {
        const TextLine& l = out.lines[li];
        float pen = rect.x + f.x * (rect.width - l.width);
        float baseline = top - font.ascent * scale - lineHeight * static_cast<float>(li);
        // The first line seeds both limits; comparing it with the initial 0 could stretch the
        // bounds to x = 0.
        if (li == 0 || pen < minX) minX = pen;
        if (li == 0 || pen + l.width > maxX) maxX = pen + l.width;
        for (size_t i = l.begin; i < l.end; ++i) {
            const Glyph* g = out.resolved[i];
            if (!g) continue;
            if (g->atlasRect.width > 0 && g->atlasRect.height > 0) {
                out.glyphs.push_back({g,
                                      {pen + g->offset.x * scale, baseline + g->offset.y * scale,
                                       g->atlasRect.width * scale, g->atlasRect.height * scale}});
            }
            pen += g->advance * scale;
        }
    }
    out.lineCount = static_cast<int>(out.lines.size());
    out.bounds = {minX, top - blockHeight, maxX - minX, blockHeight};
}

}  // namespace engine
