// The font atlas the baker writes: its arguments are checked with one clear
// message, and what it bakes is what the engine's font reader takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/font_asset.h"
#include "tests/kit/temp_dir.h"
#include "tools/baker/font_atlas.h"

namespace {

// Follows the font atlas from its command line to the engine: arguments are parsed into options,
// code point ranges are expanded, and a real font is baked and loaded again through LoadFont. The
// parsers return nothing and fill in an error when they refuse, while BakeFontAtlas returns the
// error text itself, empty on success. The full bake needs the font at this path and is skipped on
// a machine without it.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Starts from a complete, valid command line and appends the options under test, so a refusal
// comes from those and not from a missing required one.
std::vector<std::string> Args(std::initializer_list<const char*> extra) {
    std::vector<std::string> args = {"--font", "f.ttf", "--out", "dir", "--name", "n"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(FontAtlasArgs, ReadsEveryOption) {
    std::string error;
    auto o = baker::ParseFontAtlasArgs(Args({"--size", "32", "--ranges", "65-66"}), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->font, "f.ttf");
    EXPECT_EQ(o->outDir, "dir");
    EXPECT_EQ(o->name, "n");
    EXPECT_EQ(o->size, 32);
    EXPECT_EQ(o->ranges, "65-66");
    // Without the two optional flags the defaults must appear, here size 48.
    o = baker::ParseFontAtlasArgs(Args({}), error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->size, 48);
    EXPECT_EQ(o->ranges, baker::kDefaultFontRanges);
}

// One refused command line. The case name becomes part of the test's name, so it has to be unique
// and plain.
struct BadArgs {
    const char* caseName;
    std::vector<std::string> args;
    std::string message;  // part of the one error line
};

class FontAtlasBadArgs : public ::testing::TestWithParam<BadArgs> {};

TEST_P(FontAtlasBadArgs, AreRefusedWithAMessageNamingTheFault) {
    std::string error;
    EXPECT_FALSE(baker::ParseFontAtlasArgs(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// 0 and 513 lie just outside the allowed sizes. "48px" starts with a valid number, so the parser
// has to check that the whole text was used. 1114112 is 0x110000, one past the last Unicode code
// point. "65," leaves an empty part after the comma. NoFont and NoOut spell out their arguments
// because Args would supply the missing option.
INSTANTIATE_TEST_SUITE_P(
    Baker, FontAtlasBadArgs,
    ::testing::Values(
        BadArgs{"SizeNotANumber", Args({"--size", "big"}), "--size must be a whole number"},
        BadArgs{"SizeWithTrailingText", Args({"--size", "48px"}), "not '48px'"},
        BadArgs{"SizeZero", Args({"--size", "0"}), "from 1 to 512"},
        BadArgs{"SizeNegative", Args({"--size", "-4"}), "not '-4'"},
        BadArgs{"SizeTooLarge", Args({"--size", "513"}), "from 1 to 512"},
        BadArgs{"SizeOverflowing", Args({"--size", "99999999999999999999"}), "--size"},
        BadArgs{"MissingValue", Args({"--size"}), "--size needs a value"},
        BadArgs{"UnknownFlag", Args({"--colour", "red"}), "unknown argument '--colour'"},
        BadArgs{"NoFont", {"--out", "d", "--name", "n"}, "--font is required"},
        BadArgs{"NoOut", {"--font", "f", "--name", "n"}, "--out is required"},
        BadArgs{"NameWithFolder", Args({"--name", "../x"}), "plain file name"},
        BadArgs{"RangeBackwards", Args({"--ranges", "66-65"}), "runs backwards"},
        BadArgs{"RangeBeyondUnicode", Args({"--ranges", "1114112"}), "beyond"},
        BadArgs{"RangeWord", Args({"--ranges", "a-z"}), "'a-z' is not a code point"},
        BadArgs{"RangeEmptyPart", Args({"--ranges", "65,"}), "'' is not a code point"}),
    [](const ::testing::TestParamInfo<BadArgs>& info) { return info.param.caseName; });

TEST(FontAtlasRanges, AreSortedWithoutRepeats) {
    std::string error;
    auto points = baker::ParseCodepointRanges("70,65-67,66", error);
    ASSERT_TRUE(points) << error;
    // 65-67 expands to three points, the separate 66 is dropped as a repeat, and 70 moves from
    // first to last.
    EXPECT_EQ(*points, (std::vector<char32_t>{65, 66, 67, 70}));
}

TEST(FontAtlasBake, WritesWhatTheEnginesFontReaderTakes) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << "no " << kFont << " (fonts-dejavu-core)";
    TempDir dir;
    baker::FontAtlasOptions o;
    o.font = kFont;
    o.size = 24;
    o.outDir = dir.Path();
    o.name = "test";
    // A space (no pixels), two letters, and a private-use code point the font lacks.
    o.ranges = "32,65-66,57344";
    std::string summary;
    // An empty string means success; on failure the assert prints the error that came back.
    ASSERT_EQ(baker::BakeFontAtlas(o, summary), "");
    // Four code points were asked for. 57344 is 0xE000, the start of the private use area, and is
    // counted as missing instead of failing the bake.
    EXPECT_NE(summary.find("3 glyphs (1 not in the font)"), std::string::npos) << summary;

    std::string error;
    // The option name "test" becomes the file name test.json in the output folder.
    auto font = engine::LoadFont(dir.File("test.json"), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->pixelSize, 24);
    EXPECT_GT(font->lineHeight, 24);
    EXPECT_GT(font->ascent, 0);
    const engine::Glyph* a = font->FindGlyph(U'A');
    const engine::Glyph* b = font->FindGlyph(U'B');
    const engine::Glyph* space = font->FindGlyph(U' ');
    // Stops before the pointers are used, as FindGlyph returns null for a glyph the font file does
    // not hold.
    ASSERT_TRUE(a && b && space);
    EXPECT_EQ(font->FindGlyph(char32_t(57344)), nullptr);
    EXPECT_GT(a->atlasRect.width, 0);
    EXPECT_GT(a->atlasRect.height, 0);
    // A space moves the pen on but has nothing to draw, so it has an advance and an empty
    // rectangle.
    EXPECT_GT(space->advance, 0);
    EXPECT_EQ(space->atlasRect.width, 0);
    // Letters sit on the baseline and do not overlap in the atlas.
    EXPECT_EQ(a->offset.y, 0);
    // Two rectangles are apart when one ends before the other begins along either axis. Sharing an
    // edge counts as apart, because the right and bottom ends are exclusive.
    const bool apart = a->atlasRect.x + a->atlasRect.width <= b->atlasRect.x ||
                       b->atlasRect.x + b->atlasRect.width <= a->atlasRect.x ||
                       a->atlasRect.y + a->atlasRect.height <= b->atlasRect.y ||
                       b->atlasRect.y + b->atlasRect.height <= a->atlasRect.y;
    EXPECT_TRUE(apart);
}

TEST(FontAtlasBake, AMissingFontIsAnErrorAndWritesNothing) {
    TempDir dir;
    baker::FontAtlasOptions o;
    // The folder exists and the file in it does not, so the font is the one thing wrong.
    o.font = dir.File("none.ttf");
    o.outDir = dir.Path();
    o.name = "x";
    std::string summary;
    // The error has to name the font file that could not be used.
    EXPECT_NE(baker::BakeFontAtlas(o, summary).find("none.ttf"), std::string::npos);
    // Neither half of the atlas may be left behind, the description or the picture.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.json")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

}  // namespace
