// Rectangle layout: anchors, pivots, offsets, canvas scaling, and the
// transform kept in step with the anchored position.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "tests/ui/ui_fixture.h"

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using uitest::Placement;

namespace {

// A Placement lists anchor minimum, anchor maximum, pivot, anchored position and size delta, in
// that order. Rects start at their lower left corner and y grows upwards. Most tests place
// objects, step once to run the layout, and then compare world rects.
class RectLayout : public uitest::UiFixture {};

// Compares with a small tolerance, because the values come from float arithmetic.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

struct AnchorCase {
    const char* name;
    Placement placement;
    Rect screen;  // expected world rect on the 800x600 overlay
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const AnchorCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Anchors : public RectLayout, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchors, PlaceTheRectInItsParent) {
    const AnchorCase& c = GetParam();
    // A parent away from the screen centre, so parent-relative maths shows.
    GameObject& panel = AddUi("Panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200}});
    GameObject& o = AddUi("Child", &panel, c.placement);
    Step();
    ExpectRect(WorldRect(o), c.screen);
    // The transform follows: world position is the pivot's screen point.
    Vec2 pivot = c.placement.pivot;
    EXPECT_NEAR(o.position().x, c.screen.x + pivot.x * c.screen.width, 1e-3f);
    EXPECT_NEAR(o.position().y, c.screen.y + pivot.y * c.screen.height, 1e-3f);
    // RectInParent needs no layout and agrees with it.
    Rect inPanel = engine::RectInParent(o);
    // Parent space starts at the panel's pivot, here its lower left corner at (100, 50), so
    // subtracting that point turns screen coordinates into panel ones.
    ExpectRect(inPanel, {c.screen.x - 100, c.screen.y - 50, c.screen.width, c.screen.height});
    ExpectRect(o.TryRect()->rect, inPanel);
}

// In stretchHeightPartly the anchors span 0.2 to 0.8 of the panel's 200, giving a height of 120
// from y = 50 + 40 = 90. The width is not stretched, so it is the size delta, 50, and x is 100 +
// 0.25 * 400 + 10 = 210. The final function makes the case name part of the test name, so names
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    PointAndStretch, Anchors,
    ::testing::Values(
        AnchorCase{"centre",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
                   {250, 130, 100, 40}},
        AnchorCase{
            "topRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {60, 30}}, {430, 200, 60, 30}},
        AnchorCase{
            "lowerLeftPivotOffset", {{0, 0}, {0, 0}, {0, 0}, {5, 7}, {20, 10}}, {105, 57, 20, 10}},
        AnchorCase{
            "stretchBoth", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}}, {110, 70, 380, 160}},
        AnchorCase{"stretchWidthTopBar",
                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}},
                   {100, 215, 400, 30}},
        AnchorCase{"stretchHeightPartly",
                   {{0.25f, 0.2f}, {0.25f, 0.8f}, {0, 0.5f}, {10, 0}, {50, 0}},
                   {210, 90, 50, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectLayout, OffsetsDescribeTheCornersAgainstTheAnchors) {
    GameObject& o = AddUi("Stretch", nullptr, {{0, 0}, {1, 1}});
    // Offsets run from the anchors to the corners, so the upper right ones are negative when they
    // point inwards: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
    engine::SetOffsets(o.rect(), {10, 20}, {-30, -40});
    EXPECT_EQ(engine::GetOffsetMin(o.rect()), (Vec2{10, 20}));
    EXPECT_EQ(engine::GetOffsetMax(o.rect()), (Vec2{-30, -40}));
    Step();
    ExpectRect(WorldRect(o), {10, 20, 760, 540});
    // The pivot changes how the same corners are stored, not where they are.
    o.rect().pivot = {0, 1};
    // Set again because the stored position refers to the pivot that has just changed.
    engine::SetOffsets(o.rect(), {10, 20}, {-30, -40});
    Step();
    ExpectRect(WorldRect(o), {10, 20, 760, 540});
}

TEST_F(RectLayout, StretchedChildrenFollowAResizedParent) {
    GameObject& panel =
        AddUi("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    GameObject& fill = AddUi("Fill", &panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-10, -10}});
    Step();
    ExpectRect(WorldRect(fill), {305, 255, 190, 90});
    // Only the parent changes. The child's size delta of -10 stays, so 400x300 gives 390x290,
    // again centred on (400, 300).
    panel.rect().sizeDelta = {400, 300};
    Step();
    ExpectRect(WorldRect(fill), {205, 155, 390, 290});
}

TEST_F(RectLayout, ATransformMovedByCodeBecomesTheAnchoredPosition) {
    GameObject& o = AddUi("Piece", nullptr, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-50, 50}, {40, 40}});
    // The first step matters: layout can follow a moved transform only after it has placed the
    // object once.
    Step();
    EXPECT_NEAR(o.position().x, 750, 1e-3f);
    o.SetPosition({100, 500, 0});  // as a drag script does
    Step();
    // The anchor is the lower right corner, (800, 0), so x = 100 lies 700 to its left.
    EXPECT_NEAR(o.rect().anchoredPosition.x, -700, 1e-3f);
    EXPECT_NEAR(o.rect().anchoredPosition.y, 500, 1e-3f);
    ExpectRect(WorldRect(o), {80, 480, 40, 40});
    // Setting the anchored position afterwards moves the transform again.
    o.rect().anchoredPosition = {-100, 100};
    Step();
    EXPECT_NEAR(o.position().x, 700, 1e-3f);
    EXPECT_NEAR(o.position().y, 100, 1e-3f);
}

TEST_F(RectLayout, FirstLayoutTrustsTheAnchoredPositionOverAStaleTransform) {
    GameObject& o = AddUi("Loaded", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {30, 40}, {10, 10}});
    // Before the first layout this position is ignored, whereas a move made after it would become
    // the anchored position.
    o.SetLocalPosition({999, 999, 0});  // e.g. a position saved for another screen size
    Step();
    EXPECT_NEAR(o.position().x, 30, 1e-3f);
    EXPECT_NEAR(o.position().y, 40, 1e-3f);
}

TEST_F(RectLayout, SetAnchoredPositionMovesTheTransformAtOnce) {
    GameObject& o = AddUi("Marker", nullptr);
    Step();
    // Measured from the canvas centre: 400 + 10 and 300 - 20. The transform is checked before any
    // step runs, and the step after that must leave the anchored position as it was set.
    engine::SetAnchoredPosition(o, {10, -20});
    EXPECT_NEAR(o.position().x, 410, 1e-3f);
    EXPECT_NEAR(o.position().y, 280, 1e-3f);
    Step();
    EXPECT_EQ(o.rect().anchoredPosition, (Vec2{10, -20}));
}

TEST_F(RectLayout, TheCanvasRectCoversTheScreenInUiUnits) {
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {400, 300};
    GameObject& full = AddUi("Full", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    GameObject& box =
        AddUi("Box", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {100, 100}});
    Step();
    EXPECT_FLOAT_EQ(canvas->CurrentScaleFactor(), 2);
    // The canvas measures itself in UI units, 800 / 2 by 600 / 2, while its world rect below stays
    // in pixels.
    EXPECT_EQ(canvasObject->rect().sizeDelta, (Vec2{400, 300}));
    ExpectRect(WorldRect(*canvasObject), {0, 0, 800, 600});
    ExpectRect(WorldRect(full), {0, 0, 800, 600});
    // Parent space for the canvas starts at its middle, so the lower left corner is negative.
    ExpectRect(full.TryRect()->rect, {-200, -150, 400, 300});
    // At scale 2 the 100 units become 200 pixels, and the offset of 50 puts the centre at 400 +
    // 100 = 500.
    ExpectRect(WorldRect(box), {400, 200, 200, 200});
    EXPECT_NEAR(box.position().x, 500, 1e-3f);
    // A new screen size takes effect at the next layout.
    world.SetScreenSize(1200, 900);
    Step();
    // The scale is now 1200 / 400 = 3, so the box is 300 wide with its centre at 600 + 150.
    ExpectRect(WorldRect(box), {600, 300, 300, 300});
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosByTheMatchFactor) {
    engine::Canvas c;
    c.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    c.referenceResolution = {800, 600};
    // The blend multiplies powers of the two ratios and is not a plain average. For 1600x600 the
    // ratios are 2 and 1, and half way gives the square root of 2, not 1.5. For 1600x300 they are
    // 2 and 0.5, which cancel out to 1.
    struct {
        int w, h;
        float match, scale;
    } cases[] = {{1600, 600, 0, 2},    {1600, 600, 1, 1},   {1600, 600, 0.5f, std::sqrt(2.0f)},
                 {1600, 300, 0.5f, 1}, {400, 300, 0, 0.5f}, {800, 1200, 1, 2},
                 {800, 600, 0.3f, 1}};
    for (const auto& k : cases) {
        c.matchWidthOrHeight = k.match;
        EXPECT_NEAR(c.ComputeScaleFactor(k.w, k.h), k.scale, 1e-4f)
            << k.w << "x" << k.h << " match " << k.match;
    }
    c.scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    c.scaleFactor = 1.5f;
    // In this mode the screen size has no influence.
    EXPECT_FLOAT_EQ(c.ComputeScaleFactor(123, 456), 1.5f);
    c.scaleFactor = 0;  // nonsense falls back rather than dividing by zero
    EXPECT_FLOAT_EQ(c.ComputeScaleFactor(123, 456), 1);
}

TEST_F(RectLayout, WorldSpaceCanvasesMeasureInWorldUnitsThroughTheirTransform) {
    GameObject& board = world.CreateObject("Board");
    auto& c = board.AddComponent<engine::Canvas>();
    c.renderMode = engine::CanvasRenderMode::WorldSpace;
    board.rect().sizeDelta = {200, 100};
    board.SetLocalPosition({5, 1, 0});
    // At this scale the 200x100 units of the board measure 2x1 in the world. Centred on (5, 1), it
    // starts at (4, 0.5).
    board.SetLocalScale({0.01f, 0.01f, 1});
    GameObject& corner = world.CreateObject("Corner", &board);
    corner.rect() = {};
    corner.rect().anchorMin = corner.rect().anchorMax = {1, 1};
    corner.rect().pivot = {1, 1};
    corner.rect().sizeDelta = {50, 20};
    Step();
    ExpectRect(WorldRect(board), {4, 0.5f, 2, 1});
    ExpectRect(WorldRect(corner), {5.5f, 1.3f, 0.5f, 0.2f});
    // The pivot is the upper right corner, so the position equals that corner of the board: 5 + 1
    // and 1 + 0.5.
    EXPECT_NEAR(corner.position().x, 6, 1e-4f);
    EXPECT_NEAR(corner.position().y, 1.5f, 1e-4f);
}

TEST_F(RectLayout, RotatedObjectsGetTheBoundsOfTheirCorners) {
    GameObject& o = AddUi("Tilted", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 20}});
    // A quarter turn about the centre (100, 100) swaps the sides, so 100x20 becomes 20x100
    // starting at (90, 50).
    o.local().localEulerAngles = {0, 0, 90};
    Step();
    ExpectRect(WorldRect(o), {90, 50, 20, 100});
}

TEST_F(RectLayout, ObjectsWithoutRectDataPassLayoutThroughAtTheirOrigin) {
    GameObject& group = world.CreateObject("Group", canvasObject);  // no RectData
    group.SetLocalPosition({-100, 0, 0});
    // The group has no size, so the stretched anchors meet in one point, (300, 300), and the size
    // delta is the whole size. The offset of 10 moves the centre to x = 310, hence the left edge
    // at 295.
    GameObject& inside = AddUi("Inside", &group, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {30, 30}});
    Step();
    ExpectRect(WorldRect(inside), {295, 285, 30, 30});
}

TEST_F(RectLayout, InactiveObjectsAreLaidOutForWhenTheyAppear) {
    GameObject& panel = AddUi("Popup", nullptr, {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {10, 10}});
    panel.SetActive(false);
    Step();
    // The rect is right while the panel is still inactive, so showing it later does not have to
    // wait for a first layout.
    ExpectRect(WorldRect(panel), {20, 30, 10, 10});
}

}  // namespace
