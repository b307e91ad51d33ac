#pragma once
// A TrueType font baked into a glyph atlas (PNG, white with coverage in
// alpha) and its metrics (JSON in the format engine/render/font_asset.h
// reads), so every backend draws text from the same pixels. The output
// depends only on the font file and the options.
#include <optional>
#include <string>
#include <vector>

namespace baker {

// Latin-1, Latin Extended-A and the usual typographic punctuation.
inline constexpr const char* kDefaultFontRanges =
    "32-126,160-383,8211-8212,8216-8217,8220-8221,8230,8364";

struct FontAtlasOptions {
    std::string font;    // TrueType file
    int size = 48;       // pixel size, 1..kMaxFontSize
    std::string outDir;  // gets <name>.png and <name>.json
    std::string name;
    std::string ranges = kDefaultFontRanges;
};

inline constexpr int kMaxFontSize = 512;

// Reads "--font F --size PX --out DIR --name NAME [--ranges A-B,C,...]";
// nullopt with error set to one line saying what is wrong.
std::optional<FontAtlasOptions> ParseFontAtlasArgs(const std::vector<std::string>& args,
                                                   std::string& error);

// "A-B,C,..." of decimal code points, sorted and without repeats; nullopt
// with error set for an empty list, a part that is not a number or range, a
// range that runs backwards or a code point beyond U+10FFFF.
std::optional<std::vector<char32_t>> ParseCodepointRanges(const std::string& text,
                                                          std::string& error);

// Writes the atlas and its metrics; empty string on success, else what went
// wrong. summary tells how many glyphs were baked and how many the font lacks.
std::string BakeFontAtlas(const FontAtlasOptions& options, std::string& summary);

}  // namespace baker
