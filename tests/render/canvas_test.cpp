// Canvases scaled from a reference resolution, and clipping by masks and scroll views.
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

// Builds small canvas hierarchies, renders them to a frame, then counts or samples pixels to check
// scaling, world-space placement, clipping and draw order. Each test sets up its objects and
// components before calling Render and reads the colours back from the frame it returns. Rects are
// mostly chosen to end on whole pixels, so many counts can be exact. The tests driven by a table
// run their body once a row and name the row in a failure trace.
class CanvasTest : public RenderFixture {};

struct SizeCase {
    int width, height;
    float scale;  // the canvas's factor at match 0 (width) for an 800x600 reference
};

const SizeCase kSizes[] = {{400, 300, 0.5f}, {800, 600, 1}, {1280, 720, 1.6f}, {1600, 1200, 2}};

TEST_F(CanvasTest, ScaledCanvasStretchesFullImagesAndScalesFixedOnes) {
    engine::GameObject& canvasObject = MakeCanvas();
    auto* canvas = canvasObject.GetComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    // At 0 the width alone decides: 1280x720 gives 1280 / 800 = 1.6, while the height would give
    // 720 / 600 = 1.2, so that row tells the two apart.
    canvas->matchWidthOrHeight = 0;
    AddImage(AddFull(canvasObject, "Background"), {0, 1, 0, 1});
    AddImage(AddRect(canvasObject, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}),
             {0, 0, 1, 1});
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Frame f = Render(c.width, c.height);
        int green = f.Count([](int, int, Rgba px) { return px == kGreen; });
        int blue = f.Count([](int, int, Rgba px) { return px == kBlue; });
        EXPECT_EQ(green + blue, c.width * c.height);  // nothing of the clear colour shows
        float side = 100 * c.scale;
        // The slack is what a square gains when its side grows by one pixel: at 400x300 the side
        // is 50, and 51 * 51 - 50 * 50 = 101.
        EXPECT_NEAR(blue, side * side, 2 * side + 1);
        EXPECT_EQ(f.AtPoint(c.width / 2.0f, c.height / 2.0f), kBlue);
    }
}

TEST_F(CanvasTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
    engine::GameObject& cam = world.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().background = {0, 0, 0, 1};  // 5 units up: 20 px per unit
    engine::GameObject& board = MakeCanvas("Board");
    board.GetComponent<engine::Canvas>()->renderMode = engine::CanvasRenderMode::WorldSpace;
    board.rect().sizeDelta = {2, 2};
    board.SetPosition({1, 0, 0});
    AddImage(AddFull(board, "Face"), {0, 1, 0, 1});
    Frame f = Render(200, 200);
    // World x 1 lands at pixel 100 + 20 = 120, so the board covers x 100 to 140 and y 80 to 120.
    // The points below are its centre, its last pixel at the upper right and the first one off its
    // left side.
    EXPECT_EQ(f.Count([](int, int, Rgba px) { return px == kGreen; }), 40 * 40);
    EXPECT_EQ(f.AtPoint(120, 100), kGreen);
    EXPECT_EQ(f.AtPoint(139, 119), kGreen);
    EXPECT_EQ(f.AtPoint(99, 100), kBlack);
}

struct ClipCase {
    const char* name;
    void (*makeClipping)(engine::GameObject& viewport);
};

const ClipCase kClipCases[] = {
    {"RectMask2D", [](engine::GameObject& v) { v.AddComponent<engine::RectMask2D>(); }},
    {"scroll view viewport",
     [](engine::GameObject& v) {
         auto& view = v.AddComponent<engine::ScrollView>();
         // The content must already be the viewport's first child, so makeClipping has to run
         // after "Content" is added.
         view.content = v.Child(0);
     }},
};

TEST_F(CanvasTest, MasksClipWhatLiesBelowThemToTheirRect) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        // The previous row's canvas must be gone before the next is built, or its image would be
        // drawn into the same frame.
        for (engine::GameObject* root : world.Roots()) world.Destroy(*root);
        world.FlushEndOfFrame();
        engine::GameObject& canvas = MakeCanvas();
        // A 100x100 viewport at (100, 100) holding content three times its size.
        engine::GameObject& viewport =
            AddRect(canvas, "Viewport", {0, 0}, {0, 0}, {150, 150}, {100, 100});
        AddImage(viewport, {0, 0, 1, 1});
        AddImage(AddRect(viewport, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}),
                 {1, 0, 0, 1});
        c.makeClipping(viewport);
        // The content spans 150 - 150 to 150 + 150, the whole frame, so without clipping every
        // pixel would be red.
        Frame f = Render(300, 300);
        const engine::Rect view{100, 100, 100, 100};
        EXPECT_EQ(f.Count([&](int x, int y, Rgba px) {
            return px == kRed && view.Contains({x + 0.5f, y + 0.5f});
        }),
                  100 * 100);
        // Rules out the viewport's own blue showing through as well as blended pixels at the clip
        // edge.
        EXPECT_EQ(f.Count([](int, int, Rgba px) { return px != kRed && px != kBlack; }), 0);
        EXPECT_EQ(f.Count([](int, int, Rgba px) { return px != kBlack; }), 100 * 100);
    }
}

TEST_F(CanvasTest, NestedMasksClipToWhatTheyShare) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& left = AddRect(canvas, "Left", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    left.AddComponent<engine::RectMask2D>();
    // In pixels Left is x 0 to 100 over the full height, and Top, anchored to it, is x 0 to 200, y
    // 50 to 100. They share 100x50. The black samples lie in one mask but not the other: (150, 75)
    // in Top, (50, 25) in Left.
    engine::GameObject& top = AddRect(left, "Top", {0, 0.5f}, {2, 1}, {0, 0}, {0, 0});
    top.AddComponent<engine::RectMask2D>();
    AddImage(AddRect(top, "Everything", {-1, -1}, {2, 2}, {0, 0}, {0, 0}), {1, 0, 0, 1});
    Frame f = Render(200, 100);
    EXPECT_EQ(f.Count([](int, int, Rgba px) { return px == kRed; }), 100 * 50);
    EXPECT_EQ(f.AtPoint(50, 75), kRed);
    EXPECT_EQ(f.AtPoint(150, 75), kBlack);
    EXPECT_EQ(f.AtPoint(50, 25), kBlack);
}

TEST_F(CanvasTest, LaterSiblingsAndChildrenDrawAbove) {
    engine::GameObject& canvas = MakeCanvas();
    engine::GameObject& under = AddFull(canvas, "Under");
    AddImage(under, {1, 0, 0, 1});
    AddImage(AddRect(under, "Child", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}), {0, 1, 0, 1});
    AddImage(AddRect(canvas, "Over", {0, 0}, {0.25f, 1}, {0, 0}, {0, 0}), {0, 0, 1, 1});
    Frame f = Render(200, 50);
    // All three images overlap here, so a later sibling must cover the earlier one's child too,
    // not just the earlier sibling itself.
    EXPECT_EQ(f.AtPoint(25, 25), kBlue);
    EXPECT_EQ(f.AtPoint(75, 25), kGreen);
    EXPECT_EQ(f.AtPoint(150, 25), kRed);
}

}  // namespace
}  // namespace rendertest
