// Text drawn from the baked atlas: its colour, its place, its lines.
#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::TextAlignment;

class TextTest : public RenderFixture {
  protected:
    // A label in a rect of the given size at the centre of the canvas.
    engine::Text& Label(const std::string& s, engine::Vec2 size, engine::Color color,
                        TextAlignment alignment = TextAlignment::MiddleCenter, int fontSize = 40) {
        engine::GameObject& canvas = MakeCanvas();
        engine::GameObject& o = AddRect(canvas, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        engine::Text& text = o.AddComponent<engine::Text>();
        text.text = s;
        text.color = color;
        text.alignment = alignment;
        text.fontSize = fontSize;
        return text;
    }

    // Bounds of the pixels that are not the clear colour (engine coordinates).
    static engine::Rect Ink(const Frame& f) {
        int x0 = f.width, y0 = f.height, x1 = -1, y1 = -1;
        f.Count([&](int x, int y, Rgba c) {
            if (c == kBlack) return false;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            return true;
        });
        if (x1 < 0) return {};
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
};

TEST_F(TextTest, TextIsDrawnInItsColourInsideItsRectOnly) {
    Label("Hello ABC", {300, 80}, {0, 0, 1, 1});
    Frame f = Render(400, 200);
    const engine::Rect rect{50, 60, 300, 80};
    int inside = f.Count([&](int x, int y, Rgba c) {
        return c == kBlue && rect.Contains({x + 0.5f, y + 0.5f});
    });
    int outside = f.Count([&](int x, int y, Rgba c) {
        return c != kBlack && !rect.Contains({x + 0.5f, y + 0.5f});
    });
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Only the colour itself, partly covered: no other hue creeps in.
    int otherHue = f.Count([](int, int, Rgba c) { return c.r != 0 || c.g != 0; });
    EXPECT_EQ(otherHue, 0);
}

TEST_F(TextTest, TextWithoutFontOrWithClearColourDrawsNothing) {
    engine::Text& text = Label("Hello", {300, 80}, {1, 1, 1, 0});
    EXPECT_EQ(Ink(Render(400, 200)).width, 0);
    text.color = {1, 1, 1, 1};
    text.text.clear();
    EXPECT_EQ(Ink(Render(400, 200)).width, 0);
}

struct AlignCase {
    TextAlignment alignment;
    int column, row;  // third of the rect the ink centre falls in: 0 left/bottom .. 2
};

const AlignCase kAlignCases[] = {
    {TextAlignment::UpperLeft, 0, 2},    {TextAlignment::UpperCenter, 1, 2},
    {TextAlignment::UpperRight, 2, 2},   {TextAlignment::MiddleLeft, 0, 1},
    {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
    {TextAlignment::LowerLeft, 0, 0},    {TextAlignment::LowerCenter, 1, 0},
    {TextAlignment::LowerRight, 2, 0},
};

TEST_F(TextTest, AlignmentPlacesTheTextInTheRightPartOfItsRect) {
    engine::Text& text = Label("Ab", {360, 180}, {1, 1, 1, 1}, TextAlignment::UpperLeft, 32);
    for (const AlignCase& c : kAlignCases) {
        text.alignment = c.alignment;
        engine::Rect ink = Ink(Render(400, 200));
        SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(c.alignment)));
        ASSERT_GT(ink.width, 0);
        // The rect spans x 20..380, y 10..190.
        float cx = ink.x + ink.width / 2, cy = ink.y + ink.height / 2;
        EXPECT_EQ(static_cast<int>((cx - 20) / 120), c.column);
        EXPECT_EQ(static_cast<int>((cy - 10) / 60), c.row);
    }
}

TEST_F(TextTest, LongTextWrapsIntoLinesInsideTheRectWidth) {
    engine::Text& text =
        Label("one two three four", {150, 190}, {1, 1, 1, 1}, TextAlignment::UpperLeft, 32);
    engine::Rect wrapped = Ink(Render(400, 200));
    text.text = "one";
    engine::Rect single = Ink(Render(400, 200));
    EXPECT_LE(wrapped.x + wrapped.width, 275 + 1);  // the rect's right edge
    EXPECT_GT(wrapped.height, 2.5f * single.height);
}

}  // namespace
}  // namespace rendertest
