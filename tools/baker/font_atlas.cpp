/*
 * Turns one font into a glyph atlas and a table of metrics, starting from command-line words. The
 * words become options, and the code point list is checked at that stage and parsed again when the
 * bake starts. The bake measures the line, renders each code point to coverage, packs the glyphs
 * into an atlas that widens as needed, then writes the PNG and the JSON. Packing sets the places
 * that both the pixel copy and the metrics read, so it has to come before them.
 */
#include "tools/baker/font_atlas.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/baker/font_render.h"
#include "tools/baker/image.h"

namespace baker {

namespace {

constexpr int kPadding = 2;  // empty pixels around each glyph, so filtering never bleeds
constexpr int kMaxAtlasWidth = 8192;

// One glyph from rendering to metrics. x and y stay 0 until Pack sets them, and a blank glyph such
// as a space keeps 0, 0 for good.
struct PlacedGlyph {
    char32_t codepoint = 0;
    GlyphCoverage glyph;
    int x = 0, y = 0;  // place in the atlas
};

// A whole decimal number in text, else nullopt.
std::optional<unsigned long> WholeNumber(const std::string& text) {
    unsigned long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign or space here and reports overflow, and the stop test refuses
    // leftovers: "12a" stops at the a, and "-5" never starts.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Shelf packing, tallest glyphs first, into rows of atlasWidth; returns the
// atlas height used, a multiple of 4.
int Pack(std::vector<PlacedGlyph>& glyphs, int atlasWidth) {
    std::vector<PlacedGlyph*> order;
    for (PlacedGlyph& g : glyphs) order.push_back(&g);
    // Sorting pointers leaves the glyphs themselves in code point order for the metrics. The
    // stable sort keeps equal heights in that order too, so the same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [](const PlacedGlyph* a, const PlacedGlyph* b) {
        return a->glyph.height > b->glyph.height;
    });
    int x = kPadding, y = kPadding, shelf = 0;
    for (PlacedGlyph* g : order) {
        if (g->glyph.width == 0 || g->glyph.height == 0) continue;
        // At width 64, glyphs of 30x40 and 28x36 go at x 2 and 34, the second just fitting (34 +
        // 28 + 2 = 64). A third, 10x8, opens a shelf at y 2 + 40 + 2 = 44, and the height comes to
        // 44 + 8 + 2 = 54, rounded up to 56.
        if (x + g->glyph.width + kPadding > atlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->glyph.width + kPadding;
        shelf = std::max(shelf, g->glyph.height);
    }
    const int height = y + shelf + kPadding;
    return (height + 3) / 4 * 4;
}

}  // namespace

std::optional<FontAtlasOptions> ParseFontAtlasArgs(const std::vector<std::string>& args,
                                                   std::string& error) {
    FontAtlasOptions o;
    // Words are taken in pairs, so a flag left last without a value is refused before its name is
    // looked at. A repeated flag keeps its last value.
    for (size_t i = 0; i < args.size(); i += 2) {
        const std::string& key = args[i];
        if (i + 1 >= args.size()) {
            error = key + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        if (key == "--font") {
            o.font = value;
        } else if (key == "--size") {
            const std::optional<unsigned long> size = WholeNumber(value);
            // Compared before the cast to int, so a huge number cannot wrap into the valid range.
            if (!size || *size < 1 || *size > static_cast<unsigned long>(kMaxFontSize)) {
                error = "--size must be a whole number of pixels from 1 to " +
                        std::to_string(kMaxFontSize) + ", not '" + value + "'";
                return std::nullopt;
            }
            o.size = static_cast<int>(*size);
        } else if (key == "--out") {
            o.outDir = value;
        } else if (key == "--name") {
            o.name = value;
        } else if (key == "--ranges") {
            o.ranges = value;
        } else {
            error = "unknown argument '" + key + "'";
            return std::nullopt;
        }
    }
    for (const auto& [value, flag] : {std::pair{&o.font, "--font"}, std::pair{&o.outDir, "--out"},
                                      std::pair{&o.name, "--name"}})
        if (value->empty()) {
            error = std::string(flag) + " is required";
            return std::nullopt;
        }
    // The name becomes two file names in the output folder, nothing more.
    if (o.name.find('/') != std::string::npos || o.name == "." || o.name == "..") {
        error = "--name must be a plain file name, not '" + o.name + "'";
        return std::nullopt;
    }
    // Parsed here only for the check, so a bad list is reported as an argument error;
    // BakeFontAtlas parses it again for the values.
    if (!ParseCodepointRanges(o.ranges, error)) return std::nullopt;
    return o;
}

std::optional<std::vector<char32_t>> ParseCodepointRanges(const std::string& text,
                                                          std::string& error) {
    std::vector<char32_t> codepoints;
    size_t pos = 0;
    // The <= gives an empty text, or the nothing after a final comma, a turn as an empty part,
    // which WholeNumber refuses. After the last part pos is size + 1, which ends the loop.
    while (pos <= text.size()) {
        const size_t comma = text.find(',', pos);
        const std::string part =
            text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? text.size() + 1 : comma + 1;
        const size_t dash = part.find('-');
        const std::optional<unsigned long> first = WholeNumber(part.substr(0, dash));
        const std::optional<unsigned long> last =
            dash == std::string::npos ? first : WholeNumber(part.substr(dash + 1));
        if (!first || !last) {
            error = "--ranges: '" + part + "' is not a code point or a range A-B";
            return std::nullopt;
        }
        if (*last < *first || *last > 0x10FFFF) {
            error = "--ranges: '" + part + "' runs backwards or beyond 1114111 (U+10FFFF)";
            return std::nullopt;
        }
        for (unsigned long c = *first; c <= *last; ++c) codepoints.push_back(char32_t(c));
    }
    // "65-67,66" arrives as 65, 66, 67, 66 and leaves as 65, 66, 67. unique drops only equal
    // neighbours, so the sort must come first.
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return codepoints;
}

std::string BakeFontAtlas(const FontAtlasOptions& options, std::string& summary) {
    std::string error;
    const std::optional<std::vector<char32_t>> codepoints =
        ParseCodepointRanges(options.ranges, error);
    if (!codepoints) return error;

    LineMetrics lines;
    error = MeasureLines(options.font, options.size, lines);
    if (!error.empty()) return error;

    std::vector<PlacedGlyph> glyphs;
    int missingCount = 0;
    for (char32_t cp : *codepoints) {
        PlacedGlyph placed;
        placed.codepoint = cp;
        bool missing = false;
        error = RenderGlyphCoverage(options.font, cp, options.size, placed.glyph, missing);
        // Tested before error, because a missing glyph sets both: it is only counted, while any
        // other failure ends the bake.
        if (missing) {
            ++missingCount;
            continue;
        }
        if (!error.empty()) return error;
        glyphs.push_back(std::move(placed));
    }
    if (glyphs.empty()) return options.font + " has none of the code points asked for";

    // The narrowest power-of-two width that keeps the atlas no taller than wide.
    int atlasWidth = 64;
    int atlasHeight = Pack(glyphs, atlasWidth);
    while (atlasHeight > atlasWidth && atlasWidth < kMaxAtlasWidth) {
        // Each Pack overwrites the places from the one before, so the last call must be the one
        // for the width in use.
        atlasWidth *= 2;
        atlasHeight = Pack(glyphs, atlasWidth);
    }
    // White everywhere, so a filtered edge never darkens; coverage in alpha.
    std::vector<uint8_t> rgba(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 255);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    for (const PlacedGlyph& g : glyphs)
        for (int row = 0; row < g.glyph.height; ++row)
            for (int col = 0; col < g.glyph.width; ++col)
                rgba[(static_cast<size_t>(g.y + row) * atlasWidth + g.x + col) * 4 + 3] =
                    g.glyph.coverage[static_cast<size_t>(row * g.glyph.width + col)];

    const std::string pngName = options.name + ".png";
    // WritePng8 rather than WritePng, which goes through ToStraight8 and would turn the white of
    // the transparent pixels black.
    error = WritePng8(rgba, atlasWidth, atlasHeight, options.outDir + "/" + pngName);
    if (!error.empty()) return error;

    nlohmann::json glyphList = nlohmann::json::array();
    // Values go by position, without names, so their order is part of the format. top - height is
    // the glyph's bottom edge from the baseline, y up: a top of 30 and a height of 36 give -6, six
    // pixels below it.
    for (const PlacedGlyph& g : glyphs)
        glyphList.push_back({static_cast<unsigned>(g.codepoint), g.x, g.y, g.glyph.width,
                             g.glyph.height, g.glyph.left, g.glyph.top - g.glyph.height,
                             g.glyph.advance});
    const nlohmann::json metrics = {
        {"format", "kids-font-1"},  {"pixelSize", options.size},  {"lineHeight", lines.lineHeight},
        {"ascent", lines.ascent},   {"descent", lines.descent},   {"atlas", pngName},
        {"atlasWidth", atlasWidth}, {"atlasHeight", atlasHeight}, {"glyphs", std::move(glyphList)}};
    const std::string jsonPath = options.outDir + "/" + options.name + ".json";
    std::ofstream out(jsonPath, std::ios::binary);
    out << metrics.dump() << "\n";
    if (!out) return "cannot write " + jsonPath;

    summary = std::to_string(glyphs.size()) + " glyphs (" + std::to_string(missingCount) +
              " not in the font), atlas " + std::to_string(atlasWidth) + "x" +
              std::to_string(atlasHeight);
    return "";
}

}  // namespace baker
