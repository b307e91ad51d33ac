// The browser backend's rules that need no browser: stored values read back
// with their type, key names, and page coordinates turned into the engine's
// lower-left pixels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/web/prefs_codec.h"
#include "platform/web/web_keys.h"

namespace {

using engine::PrefValue;

// The list covers both ends of int, an empty text, texts that look like a number or a number list,
// and one with quotes, a backslash, UTF-8 bytes and a newline, which need care in a quoted
// encoding.
TEST(WebPrefValue, ReadsBackEveryValueWithItsType) {
    const PrefValue cases[] = {
        PrefValue(0),
        PrefValue(-1),
        PrefValue(INT_MAX),
        PrefValue(INT_MIN),
        PrefValue(3),
        PrefValue(std::string()),
        PrefValue("42"),
        PrefValue("red"),
        PrefValue("0.2,0.3,0.4,1"),
        PrefValue("say \"hi\"\\ \xc3\xa9\n"),
    };
    for (const PrefValue& value : cases) {
        const std::string text = platform::EncodePrefValue(value);
        const auto back = platform::DecodePrefValue(text);
        // ASSERT rather than EXPECT: the next line dereferences the optional, which must not
        // happen when it is empty.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, value) << text;
    }
}

TEST(WebPrefValue, DigitsStoredAsTextStayText) {
    // The storage keeps strings only: without the encoding "42" would come back as 42.
    EXPECT_NE(platform::EncodePrefValue(PrefValue("42")), platform::EncodePrefValue(PrefValue(42)));
    EXPECT_EQ(platform::DecodePrefValue("42"), PrefValue(42));
    EXPECT_EQ(platform::DecodePrefValue("\"42\""), PrefValue("42"));
}

TEST(WebPrefValue, SkipsEntriesItNeverWrites) {
    // Some of these are well-formed JSON but neither an int nor a string, such as 1.5, true and
    // [1]. The eleven-digit numbers don't fit a 32-bit int and must be refused, not wrapped or
    // clamped.
    for (const char* text : {"", "not json", "1.5", "true", "null", "[1]", "{}", "99999999999",
                             "-99999999999", "\"unterminated"}) {
        EXPECT_FALSE(platform::DecodePrefValue(text).has_value()) << text;
    }
}

TEST(WebKeys, BrowserKeyNamesMapToEngineKeys) {
    struct Case {
        const char* dom;
        engine::Key key;
    };
    // Two browser names lead to Back, so the mapping can't be reversed to a single name.
    const Case cases[] = {{"Escape", engine::Key::Back},    {"BrowserBack", engine::Key::Back},
                          {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
                          {" ", engine::Key::Space},        {"Enter", engine::Key::Enter}};
    for (const Case& c : cases) {
        const auto key = platform::KeyFromDomKey(c.dom);
        ASSERT_TRUE(key.has_value()) << c.dom;
        EXPECT_EQ(*key, c.key) << c.dom;
    }
    // Near misses of the names above: the match is exact and case-sensitive, so "Esc" and "escape"
    // give no key although "Escape" does.
    for (const char* other : {"", "a", "Esc", "escape", "Backspace", "ArrowUp", "Spacebar"})
        EXPECT_FALSE(platform::KeyFromDomKey(other).has_value()) << other;
}

TEST(WebCanvas, PagePointsBecomeLowerLeftPixels) {
    // A phone held sideways: 844 x 390 CSS pixels drawn at pixel ratio 2.
    struct Case {
        double cssX, cssY;
        float x, y;
    };
    // The expected values take the middle of a CSS pixel, scale it and flip y. For (0, 0) that is
    // x = 0.5 * 1688 / 844 = 1 and y = 780 - 0.5 * 780 / 390 = 779.
    const Case cases[] = {
        {0, 0, 1, 779},            // top-left corner: the top row
        {843, 389, 1687, 1},       // bottom-right corner: the bottom row
        {421.5, 194.5, 844, 390},  // the middle
        {0, 389, 1, 1},            // lower-left corner: near the origin
    };
    for (const Case& c : cases) {
        const engine::Vec2 p = platform::CanvasToEngine(c.cssX, c.cssY, 844, 390, 1688, 780);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.cssX << "," << c.cssY;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.cssX << "," << c.cssY;
    }
}

TEST(WebCanvas, CanvasWithoutSizeGivesFinitePoints) {
    // A CSS size of 0 would make the scale a division by zero. Only finiteness is required here,
    // not a particular point.
    const engine::Vec2 p = platform::CanvasToEngine(10, 10, 0, 0, 1688, 780);
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

TEST(WebCanvas, DrawingBufferFollowsThePixelRatio) {
    struct Case {
        double cssW, cssH, ratio;
        int w, h;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Sizes round to the nearest pixel: 732 * 2.625 = 1921.5 gives 1922. A ratio of 0 or NaN
    // counts as 1, and a side that would come out as 0 becomes 1.
    const Case cases[] = {
        {844, 390, 2, 1688, 780}, {844, 390, 1, 844, 390},   {732, 412, 2.625, 1922, 1082},
        {844, 390, 0, 844, 390},  {844, 390, nan, 844, 390}, {0.2, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        platform::DrawingBufferSize(c.cssW, c.cssH, c.ratio, w, h);
        EXPECT_EQ(w, c.w) << c.cssW << "x" << c.cssH << "@" << c.ratio;
        EXPECT_EQ(h, c.h) << c.cssW << "x" << c.cssH << "@" << c.ratio;
    }
}

}  // namespace
