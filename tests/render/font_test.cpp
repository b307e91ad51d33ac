// The baked default font and the font loader's checks; text layout on real metrics.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/font_asset.h"
#include "engine/render/text_layout.h"
#include "engine/scene/asset_database.h"
#include "platform/sdl/baked_font.h"
#include "platform/sdl/png_write.h"

namespace {

// Checks fonts from file to laid-out text: the baked font's glyphs against its atlas pixels,
// loading by path and through the asset database, refusal of bad files, line breaking, scaling and
// UTF-8 decoding. Tests on real metrics get their font from this helper, which loads it afresh at
// each call. The loader's own checks instead use a fixture that writes a tiny atlas and a JSON
// file to a temporary directory. Load failures come back as a null font with the reason in an
// error string.
std::shared_ptr<engine::Font> Baked() {
    std::string error;
    auto font = engine::LoadFont(std::string(platform::BakedFontDir()) + "/default.json", error);
    // ASSERT_TRUE would need a void function, so a failure here still returns the null font and
    // callers must assert on it before use.
    EXPECT_TRUE(font) << error;
    return font;
}

TEST(FontTest, BakedFontHasEveryPrintableAsciiGlyphWithInkWhereTheMetricsSay) {
    auto font = Baked();
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->atlas);
    EXPECT_GT(font->lineHeight, font->pixelSize * 0.9f);
    EXPECT_GT(font->ascent, 0);
    // Starts after the space, code point 32, which has no ink to find, and ends at 126, the tilde.
    for (char32_t c = 33; c < 127; ++c) {
        const engine::Glyph* g = font->FindGlyph(c);
        ASSERT_TRUE(g) << "code point " << uint32_t(c);
        EXPECT_GT(g->advance, 0);
        // The glyph's rect holds opaque ink and its border row above is empty.
        const engine::Rect& r = g->atlasRect;
        float maxAlpha = 0, aboveAlpha = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x)
                maxAlpha = std::max(maxAlpha, font->atlas->PixelAt(x, y).a);
        // Ink in the row just outside the rect would mean that the glyph's top is cut off or that
        // a neighbour touches it.
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            aboveAlpha = std::max(aboveAlpha, font->atlas->PixelAt(x, int(r.y) - 1).a);
        EXPECT_GT(maxAlpha, 0.9f) << "code point " << uint32_t(c);
        EXPECT_EQ(aboveAlpha, 0) << "code point " << uint32_t(c);
    }
    // Letters sit on the baseline; descenders go below it.
    EXPECT_NEAR(font->FindGlyph(U'x')->offset.y, 0, 1);
    // The offset is measured up from the baseline, so a tail below it gives a negative y. The loop
    // above has already asserted that these ASCII glyphs exist, which makes the dereference sound.
    EXPECT_LT(font->FindGlyph(U'g')->offset.y, -2);
    EXPECT_TRUE(font->FindGlyph(U'é'));
    EXPECT_TRUE(font->FindGlyph(U'€'));
}

TEST(FontTest, ScenesReachTheBakedFontThroughTheAssetDatabase) {
    engine::RegisterFontAssetType();
    // The root does not exist, so the file can be found only through the "fonts" mount.
    engine::AssetDatabase assets("/nonexistent-root");
    assets.Mount("fonts", platform::BakedFontDir());
    std::string error;
    auto asset = assets.Load(engine::Font::kAssetType, "fonts/default.json", error);
    // The cast gives null both for a failed load and for an asset of another type, so one
    // assertion covers the two. The asset pointer keeps the font alive.
    auto* font = dynamic_cast<engine::Font*>(asset.get());
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->name, "default");
    // The font keeps the path it was asked for, not the place on disk that the mount leads to.
    EXPECT_EQ(font->path, "fonts/default.json");
    EXPECT_TRUE(font->FindGlyph(U'A'));
}

class FontFileTest : public ::testing::Test {
  protected:
    // mkdtemp replaces the X's in place, so the template must be a writable array. GoogleTest
    // builds a new fixture for each test, which gives each its own directory. The atlas is 8x4
    // opaque white pixels of four bytes, the size a valid JSON file must state.
    FontFileTest() {
        char tmpl[] = "/tmp/kids_font_XXXXXX";
        dir_ = mkdtemp(tmpl);
        std::string error;
        EXPECT_TRUE(platform::WritePng(dir_ + "/atlas.png", 8, 4,
                                       std::vector<uint8_t>(8 * 4 * 4, 255), error))
            << error;
    }
    // The files go first because a directory can be removed only when empty.
    ~FontFileTest() override {
        std::remove((dir_ + "/atlas.png").c_str());
        std::remove((dir_ + "/f.json").c_str());
        std::remove(dir_.c_str());
    }
    std::shared_ptr<engine::Font> Load(const std::string& json, std::string& error) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before LoadFont opens it. Opening also truncates, so each call replaces the previous
        // file.
        std::ofstream(dir_ + "/f.json") << json;
        return engine::LoadFont(dir_ + "/f.json", error);
    }
    std::string dir_;
};

// The glyphs text goes inside the array as it is. One glyph is eight numbers: code point, atlas x,
// y, width and height, offset x and y, advance.
std::string FontJson(const std::string& atlas, int w, int h, const std::string& glyphs,
                     const std::string& format = "kids-font-1") {
    return "{\"format\": \"" + format +
           "\", \"pixelSize\": 10, \"lineHeight\": 12, \"ascent\": 9, \"descent\": 3, "
           "\"atlas\": \"" +
           atlas + "\", \"atlasWidth\": " + std::to_string(w) +
           ", \"atlasHeight\": " + std::to_string(h) + ", \"glyphs\": [" + glyphs + "]}";
}

TEST_F(FontFileTest, AGoodFileLoadsItsGlyphs) {
    std::string error;
    auto font = Load(FontJson("atlas.png", 8, 4, "[65, 0, 0, 4, 4, 1, -1, 5]"), error);
    ASSERT_TRUE(font) << error;
    const engine::Glyph* a = font->FindGlyph(U'A');
    ASSERT_TRUE(a);
    EXPECT_EQ(a->atlasRect, (engine::Rect{0, 0, 4, 4}));
    EXPECT_EQ(a->offset, (engine::Vec2{1, -1}));
    EXPECT_EQ(a->advance, 5);
    EXPECT_EQ(font->atlas->width, 8);
}

struct BadFontCase {
    const char* name;
    std::string json;
    const char* reason;  // part of the error
};

TEST_F(FontFileTest, BadFilesAreRefusedWithTheReason) {
    // Each row spoils one thing. The glyph outside starts at x 6 and is 4 wide, so it ends at 10
    // in an atlas 8 wide; the differing size claims 16 for the same atlas.
    const BadFontCase cases[] = {
        {"not json", "{", "not a JSON object"},
        {"other format", FontJson("atlas.png", 8, 4, "", "other"), "'format'"},
        {"missing atlas", FontJson("none.png", 8, 4, ""), "none.png"},
        {"atlas size differs", FontJson("atlas.png", 16, 4, ""), "the metrics say otherwise"},
        {"glyph outside", FontJson("atlas.png", 8, 4, "[65, 6, 0, 4, 4, 0, 0, 5]"), "outside"},
        {"short glyph", FontJson("atlas.png", 8, 4, "[65, 0, 0, 4]"), "8 numbers"},
        {"negative code point", FontJson("atlas.png", 8, 4, "[-1, 0, 0, 1, 1, 0, 0, 1]"),
         "8 numbers"},
    };
    for (const BadFontCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Load(c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message must name the font file as well, even when the fault lies with the atlas it
        // refers to.
        EXPECT_NE(error.find("f.json"), std::string::npos) << error;
    }
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndBeforeWordsThatWouldNotFit) {
    auto font = Baked();
    ASSERT_TRUE(font);
    engine::TextLayoutResult r;
    // The advance is used unscaled, in the font's own pixel size. Four words of three w's need
    // twelve advances plus spaces and cannot share a line with room for ten, while two words fit,
    // so one break is enough.
    const float width = font->FindGlyph(U'w')->advance * 10;  // room for a few words a line
    // With no width at all, each letter still keeps its line: the count of 2 comes from the
    // newline alone.
    engine::LayoutText(*font, "a\nb", 48, engine::TextAlignment::UpperLeft, {0, 0, 0, 200}, r);
    EXPECT_EQ(r.lineCount, 2);
    engine::LayoutText(*font, "www www www www", 48, engine::TextAlignment::UpperLeft,
                       {0, 0, width, 200}, r);
    EXPECT_EQ(r.lineCount, 2);
    for (const engine::PlacedGlyph& g : r.glyphs) EXPECT_LE(g.quad.x + g.quad.width, width);
    engine::LayoutText(*font, "wwwwwwwwwwwwwwww", 48, engine::TextAlignment::UpperLeft,
                       {0, 0, width, 200}, r);
    EXPECT_EQ(r.lineCount, 1);  // one word longer than the line overflows rather than vanishing
    EXPECT_EQ(r.glyphs.size(), 16u);
}

TEST(TextLayoutTest, FontSizeScalesTheMetricsAndMissingGlyphsShowAsQuestionMarks) {
    auto font = Baked();
    ASSERT_TRUE(font);
    engine::TextLayoutResult big, small;
    engine::LayoutText(*font, "Hi", 48, engine::TextAlignment::LowerLeft, {0, 0, 500, 100}, big);
    engine::LayoutText(*font, "Hi", 24, engine::TextAlignment::LowerLeft, {0, 0, 500, 100}, small);
    ASSERT_EQ(big.glyphs.size(), 2u);
    ASSERT_EQ(small.glyphs.size(), 2u);
    // Halving the size must halve the widths to within 0.01, which rounding to whole pixels could
    // break.
    EXPECT_NEAR(small.bounds.width * 2, big.bounds.width, 0.01f);
    EXPECT_NEAR(small.glyphs[1].quad.height * 2, big.glyphs[1].quad.height, 0.01f);

    engine::TextLayoutResult r;
    // Three bytes form this one character, so a single glyph also shows that the text was decoded
    // before lookup. The comparison is of pointers: the placed glyph is the font's own question
    // mark.
    engine::LayoutText(*font, "\xE4\xB8\x80", 48, engine::TextAlignment::UpperLeft,
                       {0, 0, 500, 100}, r);  // a CJK character the atlas lacks
    ASSERT_EQ(r.glyphs.size(), 1u);
    EXPECT_EQ(r.glyphs[0].glyph, font->FindGlyph(U'?'));
}

TEST(TextLayoutTest, MalformedUtf8BecomesReplacementCharacters) {
    // Each bad byte yields one U+FFFD and decoding resumes at the next byte. FF gives one, C0 AF
    // gives two since C0 can never start a character, and the cut-off E2 82 at the end gives two
    // more. The valid C3 A9 and E2 82 AC between them still decode to E9 and 20AC.
    const std::u32string s = engine::DecodeUtf8("a\xC3\xA9\xFF\xE2\x82\xAC\xC0\xAF\xE2\x82");
    const std::u32string expected = {U'a', 0xE9, 0xFFFD, 0x20AC, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD};
    EXPECT_EQ(s, expected);
}

}  // namespace
