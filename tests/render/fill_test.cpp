// Filled images as pixels: which parts of the rectangle a fill covers.
#include <vector>

#include "tests/render/render_fixture.h"

namespace rendertest {
namespace {

using engine::FillMethod;

// Renders one red image on black with various fill settings and checks which pixels turn red.
// FullImage builds the scene once a test; the test then changes the image's method, origin,
// direction or amount and renders again, so each row must set whatever the row before it changed.
// Radial fills are checked by sampling the middle of each quadrant and by area, linear ones pixel
// by pixel against an expected band. The quadrant values double as indices into the table of
// sample points, so the two orders must agree.
enum Quadrant { UR, UL, LL, LR };

struct RadialCase {
    engine::FillOrigin360 origin;
    bool clockwise;
    Quadrant order[4];  // the quadrants in the order the sweep reaches them
};

// Clockwise as seen on screen with y up.
const RadialCase kRadialCases[] = {
    {engine::FillOrigin360::Bottom, true, {LL, UL, UR, LR}},
    {engine::FillOrigin360::Bottom, false, {LR, UR, UL, LL}},
    {engine::FillOrigin360::Right, true, {LR, LL, UL, UR}},
    {engine::FillOrigin360::Right, false, {UR, UL, LL, LR}},
    {engine::FillOrigin360::Top, true, {UR, LR, LL, UL}},
    {engine::FillOrigin360::Top, false, {UL, LL, LR, UR}},
    {engine::FillOrigin360::Left, true, {UL, UR, LR, LL}},
    {engine::FillOrigin360::Left, false, {LL, LR, UR, UL}},
};

class FillTest : public RenderFixture {
  protected:
    // The frame has to stay square for an eighth of a turn to end at a corner, and the sample
    // points in the tests are written for this size.
    static constexpr int kSize = 200;

    // Leaves the fill method, origin and amount to the caller. Each call makes another canvas, so
    // a test calls it once and keeps the reference.
    engine::Image& FullImage() {
        engine::GameObject& canvas = MakeCanvas();
        engine::Image& image = AddImage(AddFull(canvas, "Fill"), {1, 0, 0, 1});
        image.type = engine::ImageType::Filled;
        return image;
    }
};

TEST_F(FillTest, RadialFillCoversTheQuadrantsItHasSweptFromEachOriginBothWays) {
    // Indexed by Quadrant: UR, UL, LL, LR, with y up.
    const engine::Vec2 centres[4] = {{150, 150}, {50, 150}, {50, 50}, {150, 50}};
    engine::Image& image = FullImage();
    image.fillMethod = FillMethod::Radial360;
    for (const RadialCase& c : kRadialCases) {
        // Zero and four quarters are left to the test of the limits, as there the origin and
        // direction make no difference to the result.
        for (int quarters = 1; quarters <= 3; ++quarters) {
            image.fillOrigin = static_cast<int>(c.origin);
            image.fillClockwise = c.clockwise;
            image.SetFillAmount(0.25f * static_cast<float>(quarters));
            Frame f = Render(kSize, kSize);
            SCOPED_TRACE("origin " + std::to_string(static_cast<int>(c.origin)) +
                         (c.clockwise ? " clockwise " : " counter-clockwise ") +
                         std::to_string(quarters) + "/4");
            for (int k = 0; k < 4; ++k) {
                engine::Vec2 p = centres[c.order[k]];
                // The first quarters entries of the order are swept and the rest are not. For
                // Bottom clockwise at 2/4, LL and UL must be red, UR and LR black.
                EXPECT_EQ(f.AtPoint(p.x, p.y), k < quarters ? kRed : kBlack) << "quadrant " << k;
            }
            // The fan's area matches the amount, give or take its edge pixels.
            int red = f.Count([](int, int, Rgba px) { return px == kRed; });
            // One quarter is 200 * 200 / 4 = 10000 pixels, with 400 allowed either way for pixels
            // along the fan's straight sides.
            EXPECT_NEAR(red, quarters * kSize * kSize / 4, 2 * kSize);
        }
    }
}

TEST_F(FillTest, RadialFillBetweenQuartersStopsAtTheAngle) {
    // An eighth from Top clockwise ends exactly at the upper-right corner.
    engine::Image& image = FullImage();
    image.fillMethod = FillMethod::Radial360;
    image.fillOrigin = static_cast<int>(engine::FillOrigin360::Top);
    image.fillClockwise = true;
    // 0.125 of 360 degrees is 45. Seen from the centre (100, 100), the point (120, 190) is about
    // 13 degrees clockwise from the top and (190, 120) about 77; (80, 190) would be reached last,
    // at about 347.
    image.SetFillAmount(0.125f);
    Frame f = Render(kSize, kSize);
    EXPECT_EQ(f.AtPoint(120, 190), kRed);    // right of the top midpoint, above the diagonal
    EXPECT_EQ(f.AtPoint(190, 120), kBlack);  // below the diagonal
    EXPECT_EQ(f.AtPoint(80, 190), kBlack);   // left of the start
}

struct LinearCase {
    FillMethod method;
    // Kept as an int because horizontal and vertical fills have separate origin enums, and the
    // same number means a different side in each.
    int origin;
    engine::Rect covered;  // fractions of the rectangle at amount 0.3
};

const LinearCase kLinearCases[] = {
    {FillMethod::Horizontal, static_cast<int>(engine::FillOriginHorizontal::Left), {0, 0, 0.3f, 1}},
    {FillMethod::Horizontal,
     static_cast<int>(engine::FillOriginHorizontal::Right),
     {0.7f, 0, 0.3f, 1}},
    {FillMethod::Vertical, static_cast<int>(engine::FillOriginVertical::Bottom), {0, 0, 1, 0.3f}},
    {FillMethod::Vertical, static_cast<int>(engine::FillOriginVertical::Top), {0, 0.7f, 1, 0.3f}},
};

TEST_F(FillTest, LinearFillsCoverTheBandAtTheirOrigin) {
    engine::Image& image = FullImage();
    for (const LinearCase& c : kLinearCases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(0.3f);
        Frame f = Render(kSize, kSize);
        SCOPED_TRACE("method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                     std::to_string(c.origin));
        const float s = kSize;
        // For Right this is x 140 to 200: 0.7 * 200 = 140 and 0.3 * 200 = 60.
        const engine::Rect band{c.covered.x * s, c.covered.y * s, c.covered.width * s,
                                c.covered.height * s};
        // Every pixel clear of the band's edge by a pixel is red inside, black outside.
        int wrong = f.Count([&](int x, int y, Rgba px) {
            float cx = x + 0.5f, cy = y + 0.5f;
            bool inside = band.Contains({cx, cy});
            // Fractions such as 0.3f are not exact, so the pixel on either side of an edge may go
            // either way. For Left the edge is at 60: centres 59.5 and 60.5 are skipped, 58.5 must
            // be red and 61.5 black. The frame's border pixels along the band are skipped too.
            bool nearEdge = std::fabs(cx - band.x) < 1 || std::fabs(cx - band.x - band.width) < 1 ||
                            std::fabs(cy - band.y) < 1 || std::fabs(cy - band.y - band.height) < 1;
            return !nearEdge && px != (inside ? kRed : kBlack);
        });
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(FillTest, EmptyAndFullFillsAtTheLimits) {
    engine::Image& image = FullImage();
    image.fillMethod = FillMethod::Radial360;
    image.SetFillAmount(0);
    Frame none = Render(kSize, kSize);
    EXPECT_EQ(none.Count([](int, int, Rgba px) { return px != kBlack; }), 0);
    image.SetFillAmount(1);
    Frame all = Render(kSize, kSize);

    // A full turn must close on itself, with no seam left where the sweep starts and ends.
    EXPECT_EQ(all.Count([](int, int, Rgba px) { return px != kRed; }), 0);
}

}  // namespace
}  // namespace rendertest
