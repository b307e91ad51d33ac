#pragma once
// Pictures from font files through FreeType: colour emoji and plain glyphs.
#include <string>

#include "tools/baker/image.h"

namespace baker {

// The colour bitmap of one code point from a colour bitmap font (CBDT), at
// the font's largest fixed size. Empty string on success, else what went wrong.
std::string RenderEmoji(const std::string& fontPath, char32_t codepoint, Image& out);

// One glyph rendered at pixelSize, white with its coverage as alpha, cropped
// to its ink.
std::string RenderGlyph(const std::string& fontPath, char32_t codepoint, int pixelSize, Image& out);

}  // namespace baker
