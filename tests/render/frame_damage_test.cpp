// What a frame draws again: only the pieces that changed, even when other
// changes sit before and after them in the list or in the same command, and
// the matching of two frames' pieces that finds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/pixman/frame_damage.h"
#include "platform/pixman/in_order_match.h"
#include "tests/render/draw_kit.h"

// Named: the test files are built together, and other files have their own helpers.
namespace frame_damage_test {
namespace {

using engine::DrawColor;
using engine::DrawList;
using engine::Vec2;
using platform::PixelBox;

constexpr int kW = 200, kH = 100;

using drawkit::Triangle;

void Rect(DrawList& list, float x0, float y0, float x1, float y1, DrawColor color) {
    drawkit::Quad(list, x0, y0, x1, y1, color);
}

std::vector<PixelBox> DamageBetween(const DrawList& before, const DrawList& after) {
    return platform::Damage(platform::MarkCommands(before, kW, kH),
                            platform::MarkCommands(after, kW, kH));
}

bool Touches(const std::vector<PixelBox>& boxes, PixelBox area) {
    for (const PixelBox& b : boxes)
        if (!platform::Intersect(b, area).Empty()) return true;
    return false;
}

bool Covers(const std::vector<PixelBox>& boxes, int x, int y) {
    for (const PixelBox& b : boxes)
        if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
    return false;
}

constexpr DrawColor kRed{255, 0, 0, 255}, kGrey{128, 128, 128, 100};

// Three sprites in one command (one texture, one clip), of which the first
// and last move: the still one between them is not drawn again.
TEST(FrameDamage, AStillPieceBetweenMovingOnesIsNotDrawnAgain) {
    auto frame = [](float shift) {
        DrawList list;
        list.Reset(kW, kH, {0, 0, 0, 1});
        Rect(list, 10 + shift, 10, 30 + shift, 30, kRed);
        Rect(list, 80, 40, 120, 60, kRed);
        Rect(list, 160 + shift, 70, 180 + shift, 90, kRed);
        return list;
    };
    const DrawList before = frame(0), after = frame(3);
    ASSERT_EQ(after.commands.size(), 1u);
    const std::vector<PixelBox> boxes = DamageBetween(before, after);
    EXPECT_FALSE(Touches(boxes, {80, 40, 120, 60}));
    for (int x : {11, 32}) EXPECT_TRUE(Covers(boxes, x, 20)) << "old and new place, x " << x;
    for (int x : {161, 182}) EXPECT_TRUE(Covers(boxes, x, 80)) << "old and new place, x " << x;
}

// A still outline and a growing fill in one command (both white, so drawn
// together): only the fill is drawn again. Likewise for whole commands
// between changed ones, and for a command arriving in the middle.
TEST(FrameDamage, OnlyTheChangedRunsAndCommandsAreDrawnAgain) {
    auto frame = [](int step, bool withBadge) {
        DrawList list;
        list.Reset(kW, kH, {0, 0, 0, 1});
        Triangle(list, {100, 5}, {195, 95}, {100, 95}, kGrey);                // still outline
        Triangle(list, {100, 5}, {120 + step * 10.0f, 50}, {100, 50}, kRed);  // growing
        list.SetClip({0, 0, 60, 100});
        Rect(list, 5, 60, 50, 95, kGrey);               // still, its own command
        if (withBadge) Rect(list, 5, 5, 15, 15, kRed);  // arrives in the same command
        list.ClearClip();
        Rect(list, 70 + step, 60, 80 + step, 70, kRed);  // moving, after them
        return list;
    };
    const std::vector<PixelBox> boxes = DamageBetween(frame(0, false), frame(1, true));
    EXPECT_FALSE(Touches(boxes, {150, 60, 190, 90})) << "the still outline";
    EXPECT_FALSE(Touches(boxes, {5, 60, 50, 95})) << "the still rectangle";
    EXPECT_TRUE(Covers(boxes, 125, 48)) << "the grown fill";
    EXPECT_TRUE(Covers(boxes, 10, 10)) << "the badge";
    EXPECT_TRUE(Covers(boxes, 70, 65)) << "where the rectangle was";
    EXPECT_TRUE(Covers(boxes, 80, 65)) << "where it is";
}

// Triangles of one colour in a row are filled together, so a middle one
// turning another colour changes the drawing of both neighbours, even where
// it does not reach: their whole run is drawn again.
TEST(FrameDamage, ARunOfOneColourSplitByAChangeIsDrawnAgainWhole) {
    auto frame = [](DrawColor middle) {
        DrawList list;
        list.Reset(kW, kH, {0, 0, 0, 1});
        Triangle(list, {10, 10}, {90, 10}, {10, 90}, kGrey);
        Triangle(list, {150, 10}, {190, 10}, {190, 50}, middle);
        Triangle(list, {90, 10}, {90, 90}, {10, 90}, kGrey);  // meets the first on its edge
        return list;
    };
    const std::vector<PixelBox> boxes = DamageBetween(frame(kGrey), frame(kRed));
    EXPECT_TRUE(Covers(boxes, 50, 50)) << "the edge the two grey triangles share";
}

TEST(FrameDamage, AnUnchangedListDrawsNothingAgain) {
    DrawList list;
    list.Reset(kW, kH, {0, 0, 0, 1});
    Rect(list, 10, 10, 30, 30, kRed);
    Triangle(list, {100, 5}, {195, 95}, {100, 95}, kGrey);
    EXPECT_TRUE(DamageBetween(list, list).empty());
}

// The pairs of a shortest edit, against the longest common subsequence's length.
size_t CommonLength(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> t(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = a.size(); i-- > 0;)
        for (size_t j = b.size(); j-- > 0;)
            t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    return t[0][0];
}

TEST(InOrderMatch, PairsAsManyEqualItemsAsAShortestEditKeeps) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", ""},
        {"", "abc"},
        {"abcdef", "abcdef"},
        {"abcdef", "abXdef"},
        {"abcabba", "cbabac"},
        {"xaybzc", "abc"},
        {"aaaa", "aa"},
        {"abcd", "dcba"},
        {"kitten", "sitting"},
        {"a1b2c3d4", "1a2b3c4d"},
    };
    for (const auto& [from, to] : cases) {
        const std::string a = from, b = to;
        SCOPED_TRACE(a + " / " + b);
        std::vector<std::pair<size_t, size_t>> pairs;
        ASSERT_TRUE(platform::MatchInOrder(
            a.size(), b.size(), [&](size_t i, size_t j) { return a[i] == b[j]; }, 64, pairs));
        EXPECT_EQ(pairs.size(), CommonLength(a, b));
        for (size_t k = 0; k < pairs.size(); ++k) {
            EXPECT_EQ(a[pairs[k].first], b[pairs[k].second]);
            if (k > 0) {
                EXPECT_LT(pairs[k - 1].first, pairs[k].first);
                EXPECT_LT(pairs[k - 1].second, pairs[k].second);
            }
        }
    }
}

TEST(InOrderMatch, GivesUpPastTheEditsItMayMake) {
    const std::string a = "abcdefgh", b = "12345678";
    std::vector<std::pair<size_t, size_t>> pairs;
    auto same = [&](size_t i, size_t j) { return a[i] == b[j]; };
    EXPECT_FALSE(platform::MatchInOrder(a.size(), b.size(), same, 15, pairs));
    EXPECT_TRUE(pairs.empty());
    EXPECT_TRUE(platform::MatchInOrder(a.size(), b.size(), same, 16, pairs));
    EXPECT_TRUE(pairs.empty());
}

}  // namespace
}  // namespace frame_damage_test
