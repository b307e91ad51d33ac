#pragma once
// Fonts baked by the asset baker (tools/baker): a JSON file of metrics next to
// its atlas PNG (white, coverage in alpha, so a vertex colour tints it).
//
// JSON: { "format": "kids-font-1", "pixelSize": 48, "lineHeight": 56,
//         "ascent": 45, "descent": 11, "atlas": "name.png",
//         "atlasWidth": 512, "atlasHeight": 256,
//         "glyphs": [[codepoint, x, y, w, h, offsetX, offsetY, advance], ...] }
// x, y, w, h are atlas pixels with y down from the top row; offsetX/Y lead
// from the pen on the baseline to the glyph's lower-left corner, y up.
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine {

// Reads the metrics at jsonPath and the atlas beside it; null with error set
// when either is missing or they disagree (glyphs outside the atlas, wrong size).
std::shared_ptr<Font> LoadFont(const std::string& jsonPath, std::string& error);
// The same from JSON text already read; the atlas path is resolved from baseDir.
std::shared_ptr<Font> ParseFont(const std::string& jsonText, const std::string& baseDir,
                                std::string& error);

// Adds the "font" loader to AssetTypes (scene references {"font": "fonts/x.json"}).
void RegisterFontAssetType();

// The font Text uses when it names none; null until set (text then draws nothing).
void SetDefaultFont(std::shared_ptr<const Font> font);
const std::shared_ptr<const Font>& DefaultFont();

}  // namespace engine
