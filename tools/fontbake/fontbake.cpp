// Bakes a TrueType font into a glyph atlas (PNG, white with coverage in
// alpha) and its metrics (JSON in the format engine/render/font_asset.h reads),
// so every backend draws text from the same pixels.
//
//   fontbake --font F.ttf --size 48 --out DIR --name NAME [--ranges 32-126,160-255]
//
// Writes DIR/NAME.png and DIR/NAME.json. The output depends only on the font
// file and the arguments.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

// Control runs straight through main: the arguments become a sorted list of code points, FreeType
// renders those the font has into BakedGlyph records, Pack gives the records their atlas places,
// and the PNG and then the JSON are written from them. The glyph vector ties the steps together,
// as both outputs read the places Pack left in it. FreeType is closed before packing, which works
// because pixels and metrics have been copied out by then. Exit code 2 means bad arguments, 1 a
// failure later on.
constexpr int kPadding = 2;  // empty pixels around each glyph, so filtering never bleeds
constexpr const char* kDefaultRanges = "32-126,160-383,8211-8212,8216-8217,8220-8221,8230,8364";

// x and y stay 0 until Pack runs, and after it too for glyphs without pixels. coverage holds width
// * height bytes, row by row with no gap between rows.
struct BakedGlyph {
    unsigned codepoint = 0;
    int width = 0, height = 0;
    int left = 0, top = 0;  // FreeType's bitmap_left / bitmap_top
    float advance = 0;
    std::vector<unsigned char> coverage;
    int x = 0, y = 0;  // place in the atlas
};

struct Options {
    std::string font, out, name, ranges = kDefaultRanges;
    int size = 48;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: fontbake --font F.ttf --size PX --out DIR --name NAME "
                 "[--ranges A-B,C,...]\n");
}

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--font")
            o.font = value;
        else if (key == "--size")
            o.size = std::atoi(value.c_str());
        else if (key == "--out")
            o.out = value;
        else if (key == "--name")
            o.name = value;
        else if (key == "--ranges")
            o.ranges = value;
        else
            return false;
    }
    // The loop above does not look at a key left without a value, so the parity check refuses it:
    // with the program name in front, whole pairs make argc odd.
    return argc % 2 == 1 && !o.font.empty() && !o.out.empty() && !o.name.empty() && o.size > 0 &&
           o.size <= 512;
}

// Turns "65-67,66" into 65, 66, 67: parts may overlap and come in any order, since the list is
// sorted and rid of duplicates at the end. Returns false for a malformed part or an empty list.
bool ParseRanges(const std::string& text, std::vector<unsigned>& codepoints) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t comma = text.find(',', pos);
        std::string part = text.substr(pos, comma == std::string::npos ? comma : comma - pos);
        pos = comma == std::string::npos ? text.size() : comma + 1;
        char* end = nullptr;
        unsigned long first = std::strtoul(part.c_str(), &end, 10);
        unsigned long last = first;
        // For "32-126" the first number stops at the dash and the second is read from behind it;
        // for "8230" last stays equal to first, a range of one.
        if (end && *end == '-') last = std::strtoul(end + 1, &end, 10);
        if (part.empty() || !end || *end != '\0' || last < first || last > 0x10FFFF) return false;
        for (unsigned long c = first; c <= last; ++c)
            codepoints.push_back(static_cast<unsigned>(c));
    }
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());
    return !codepoints.empty();
}

// Shelf packing, tallest glyphs first, into rows of atlasWidth; returns the
// atlas height used.
int Pack(std::vector<BakedGlyph>& glyphs, int atlasWidth) {
    std::vector<BakedGlyph*> order;
    for (BakedGlyph& g : glyphs) order.push_back(&g);
    // The sort is stable, so glyphs of equal height keep their code point order and the same input
    // gives the same layout.
    std::stable_sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) {
        return a->height > b->height;
    });
    // Three glyphs 30 wide and 30, 20 and 10 high take a shelf apiece in a width of 64, as 34 + 30
    // + 2 exceeds it: they land at y 2, 34 and 56, and the height is 68. In a width of 128 they
    // share one shelf and need 34, rounded up to 36.
    int x = kPadding, y = kPadding, shelf = 0;
    for (BakedGlyph* g : order) {
        // A glyph without pixels, such as a space, takes no room but stays in the list for its
        // advance.
        if (g->width == 0 || g->height == 0) continue;
        if (x + g->width + kPadding > atlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        g->x = x;
        g->y = y;
        x += g->width + kPadding;
        shelf = std::max(shelf, g->height);
    }
    int height = y + shelf + kPadding;
    return (height + 3) / 4 * 4;
}

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<unsigned> codepoints;
    if (!ParseArgs(argc, argv, o)) {
        Usage();
        return 2;
    }
    if (!ParseRanges(o.ranges, codepoints)) {
        std::fprintf(stderr, "fontbake: bad --ranges '%s'\n", o.ranges.c_str());
        return 2;
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontbake: FreeType did not start\n");
        return 1;
    }
    // FT_Done_FreeType also closes a face that opened but refused the size, so one cleanup serves
    // both failures.
    if (FT_New_Face(library, o.font.c_str(), 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.size)) != 0) {
        std::fprintf(stderr, "fontbake: cannot read %s at %d px\n", o.font.c_str(), o.size);
        FT_Done_FreeType(library);
        return 1;
    }

    std::vector<BakedGlyph> glyphs;
    int missing = 0;
    for (unsigned cp : codepoints) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 is the font's missing-character glyph, so the code point is counted and not
        // baked.
        if (index == 0) {
            ++missing;
            continue;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
            ++missing;
            continue;
        }
        // The slot belongs to the face and the next FT_Load_Glyph overwrites it, hence the copies
        // below.
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        BakedGlyph g;
        g.codepoint = cp;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // FreeType gives the advance in 1/64 pixel: 1216 becomes 19.
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
        // Rows are copied one at a time because pitch, the distance between rows in the bitmap,
        // can differ from the width.
        for (int row = 0; row < g.height; ++row)
            std::memcpy(&g.coverage[static_cast<size_t>(row * g.width)],
                        bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch,
                        static_cast<size_t>(g.width));
        glyphs.push_back(std::move(g));
    }
    // The face's metrics must be read before FT_Done_Face frees them. FreeType's descender is
    // negative below the baseline, so its sign is turned: -640 becomes 10 pixels.
    const double ascent = static_cast<double>(face->size->metrics.ascender) / 64.0;
    const double descent = -static_cast<double>(face->size->metrics.descender) / 64.0;
    const double lineHeight = static_cast<double>(face->size->metrics.height) / 64.0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The narrowest power-of-two width that keeps the atlas no taller than wide.
    int atlasWidth = 64;
    int atlasHeight = Pack(glyphs, atlasWidth);
    // Each try overwrites the places of the one before, so after the loop they belong to the final
    // width.
    while (atlasHeight > atlasWidth && atlasWidth < 8192) {
        atlasWidth *= 2;
        atlasHeight = Pack(glyphs, atlasWidth);
    }
    std::vector<unsigned char> rgba(static_cast<size_t>(atlasWidth) * atlasHeight * 4, 0);
    // The colour is white even where alpha stays 0, so filtering at a glyph's edge blends in no
    // dark fringe.
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    for (const BakedGlyph& g : glyphs)
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                rgba[(static_cast<size_t>(g.y + row) * atlasWidth + g.x + col) * 4 + 3] =
                    g.coverage[static_cast<size_t>(row * g.width + col)];

    const std::string pngName = o.name + ".png";
    const std::string pngPath = o.out + "/" + pngName;
    if (!stbi_write_png(pngPath.c_str(), atlasWidth, atlasHeight, 4, rgba.data(), atlasWidth * 4)) {
        std::fprintf(stderr, "fontbake: cannot write %s\n", pngPath.c_str());
        return 1;
    }

    std::string json = "{\n  \"format\": \"kids-font-1\",\n";
    json += "  \"pixelSize\": " + std::to_string(o.size) + ",\n";
    json += "  \"lineHeight\": " + Number(lineHeight) + ",\n";
    json += "  \"ascent\": " + Number(ascent) + ",\n";
    json += "  \"descent\": " + Number(descent) + ",\n";
    json += "  \"atlas\": \"" + pngName + "\",\n";
    json += "  \"atlasWidth\": " + std::to_string(atlasWidth) + ",\n";
    json += "  \"atlasHeight\": " + std::to_string(atlasHeight) + ",\n";
    json += "  \"glyphs\": [\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const BakedGlyph& g = glyphs[i];
        // The seventh number is the glyph's lower edge relative to the baseline: top 34 and height
        // 45 give -11, which is 11 pixels below it.
        json += "    [" + std::to_string(g.codepoint) + ", " + std::to_string(g.x) + ", " +
                std::to_string(g.y) + ", " + std::to_string(g.width) + ", " +
                std::to_string(g.height) + ", " + std::to_string(g.left) + ", " +
                std::to_string(g.top - g.height) + ", " + Number(g.advance) + "]";
        json += i + 1 < glyphs.size() ? ",\n" : "\n";
    }
    json += "  ]\n}\n";
    const std::string jsonPath = o.out + "/" + o.name + ".json";
    FILE* f = std::fopen(jsonPath.c_str(), "wb");
    if (!f || std::fwrite(json.data(), 1, json.size(), f) != json.size()) {
        if (f) std::fclose(f);
        std::fprintf(stderr, "fontbake: cannot write %s\n", jsonPath.c_str());
        return 1;
    }
    std::fclose(f);
    std::printf("fontbake: %zu glyphs (%d not in the font), atlas %dx%d\n", glyphs.size(), missing,
                atlasWidth, atlasHeight);
    return 0;
}
