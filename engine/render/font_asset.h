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
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine {

class AssetDatabase;

// Loads the atlas a font file names (as written in it); null with the reason.
using AtlasLoader =
    std::function<std::shared_ptr<Sprite>(const std::string& atlas, std::string& error)>;

// Reads the metrics at jsonPath and the atlas beside it; null with error set
// when either is missing or they disagree (glyphs outside the atlas, wrong size).
std::shared_ptr<Font> LoadFont(const std::string& jsonPath, std::string& error);
// The same for a font of the asset database: its atlas is an asset path
// beside the font, loaded through the database and its path check.
std::shared_ptr<Font> LoadFontFrom(AssetDatabase& assets, const std::string& path,
                                   std::string& error);
// The same from JSON text already read, the atlas from loadAtlas.
std::shared_ptr<Font> ParseFont(const std::string& jsonText, const AtlasLoader& loadAtlas,
                                std::string& error);

// Adds the "font" loader to AssetTypes (scene references {"font": "fonts/x.json"}).
void RegisterFontAssetType();

// The font Text uses when it names none; null until set (text then draws nothing).
void SetDefaultFont(std::shared_ptr<const Font> font);
const std::shared_ptr<const Font>& DefaultFont();

}  // namespace engine
