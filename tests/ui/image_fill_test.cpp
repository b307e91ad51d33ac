// Image fill amounts and the fill geometry the renderer draws: which parts of
// the rectangle each fill method, origin and direction covers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"

using engine::FillMethod;
using engine::Rect;
using engine::UiMesh;
using engine::Vec2;

namespace {

// A non-square rect away from the origin, so a mix-up of axes or offsets shows.
constexpr Rect kRect{40, 10, 200, 100};

// Share of sample points inside a part of the rect (fractions of it) that the mesh covers.
float Coverage(const UiMesh& mesh, float x0, float y0, float x1, float y1) {
    int covered = 0, total = 0;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) {
            // Samples sit at the middle of each of 24 steps, so none falls on the border of the
            // part. For 0 to 0.5 they run from about 0.010 to 0.490, which lets neighbouring parts
            // give exactly 1 and 0.
            float fx = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / 24;
            float fy = y0 + (y1 - y0) * (static_cast<float>(j) + 0.5f) / 24;
            covered += mesh.Covers({kRect.x + fx * kRect.width, kRect.y + fy * kRect.height});
            ++total;
        }
    return static_cast<float>(covered) / static_cast<float>(total);
}

void ExpectCounterClockwise(const UiMesh& mesh) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position;
        Vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
        // Twice the signed area of the triangle, positive when it turns counter-clockwise with y
        // up: (0,0), (1,0), (0,1) gives 1. Zero is allowed, so triangles with no area pass.
        EXPECT_GE((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << "triangle " << i / 3;
    }
}

// One bit each, so a case can join several: LL | UL is 5, the left half.
enum Quadrant { LL = 1, LR = 2, UL = 4, UR = 8 };

struct RadialCase {
    int origin;  // Bottom, Right, Top, Left
    bool clockwise;
    float amount;
    int covered;  // quadrants, as seen on a y-up screen
};

// GoogleTest finds this overload by argument type and uses it to print the parameter in messages.
// The origin indexes the name table directly, so it must be 0 to 3.
void PrintTo(const RadialCase& c, std::ostream* os) {
    static const char* kOrigins[] = {"Bottom", "Right", "Top", "Left"};
    *os << kOrigins[c.origin] << (c.clockwise ? " clockwise " : " counter-clockwise ") << c.amount;
}

// Has no state of its own; it ties the parameter type to the suite so that GetParam returns a
// RadialCase.
class RadialQuadrants : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialQuadrants, CoverExactlyTheSweptQuadrants) {
    const RadialCase& c = GetParam();
    UiMesh mesh =
        engine::BuildFillMesh(FillMethod::Radial360, c.origin, c.clockwise, c.amount, kRect);
    // Each quadrant is given by its lower-left corner in fractions of the rect, and is 0.5 wide
    // and high.
    struct {
        int bit;
        float x0, y0;
    } quads[] = {{LL, 0, 0}, {LR, 0.5f, 0}, {UL, 0, 0.5f}, {UR, 0.5f, 0.5f}};
    for (const auto& q : quads) {
        // Uncovered quadrants are checked too, so a sweep that goes the wrong way or too far fails
        // as well as one that is too short.
        float expected = (c.covered & q.bit) ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(Coverage(mesh, q.x0, q.y0, q.x0 + 0.5f, q.y0 + 0.5f), expected)
            << "quadrant bit " << q.bit;
    }
    ExpectCounterClockwise(mesh);
    // The area follows the amount directly: 0.25 of 200 x 100 is 5000.
    EXPECT_NEAR(mesh.Area(), c.amount * kRect.width * kRect.height, 0.5f);
}

// From each edge midpoint, clockwise on screen: Bottom -> Left -> Top -> Right.
INSTANTIATE_TEST_SUITE_P(
    EveryOriginBothWays, RadialQuadrants,
    ::testing::Values(RadialCase{0, true, 0.25f, LL}, RadialCase{0, true, 0.5f, LL | UL},
                      RadialCase{0, true, 0.75f, LL | UL | UR}, RadialCase{0, false, 0.25f, LR},
                      RadialCase{0, false, 0.5f, LR | UR},
                      RadialCase{0, false, 0.75f, LR | UR | UL}, RadialCase{1, true, 0.25f, LR},
                      RadialCase{1, true, 0.5f, LR | LL}, RadialCase{1, true, 0.75f, LR | LL | UL},
                      RadialCase{1, false, 0.25f, UR}, RadialCase{1, false, 0.5f, UR | UL},
                      RadialCase{1, false, 0.75f, UR | UL | LL}, RadialCase{2, true, 0.25f, UR},
                      RadialCase{2, true, 0.5f, UR | LR}, RadialCase{2, true, 0.75f, UR | LR | LL},
                      RadialCase{2, false, 0.25f, UL}, RadialCase{2, false, 0.5f, UL | LL},
                      RadialCase{2, false, 0.75f, UL | LL | LR}, RadialCase{3, true, 0.25f, UL},
                      RadialCase{3, true, 0.5f, UL | UR}, RadialCase{3, true, 0.75f, UL | UR | LR},
                      RadialCase{3, false, 0.25f, LL}, RadialCase{3, false, 0.5f, LL | LR},
                      RadialCase{3, false, 0.75f, LL | LR | UR},
                      RadialCase{0, true, 1.0f, LL | LR | UL | UR}));

TEST(RadialFill, SweepsInTheRectsNormalisedSpaceSoAnEighthEndsInTheCorner) {
    // From Top clockwise, 1/8 reaches the upper-right corner even on a 2:1 rect.
    UiMesh mesh = engine::BuildFillMesh(FillMethod::Radial360, 2, true, 0.125f, kRect);
    auto at = [](float fx, float fy) {
        return Vec2{kRect.x + fx * kRect.width, kRect.y + fy * kRect.height};
    };
    // This point is 80 right of and 45 above the centre. The diagonal is at 40 there, so it is
    // covered, but it would not be if the angle were measured in real units.
    EXPECT_TRUE(mesh.Covers(at(0.9f, 0.95f)));    // above the centre-to-corner diagonal
    EXPECT_FALSE(mesh.Covers(at(0.95f, 0.9f)));   // below it
    EXPECT_FALSE(mesh.Covers(at(0.45f, 0.95f)));  // left of the start
    EXPECT_NEAR(mesh.Area(), kRect.width * kRect.height / 8, 0.5f);
}

TEST(RadialFill, ASmallAmountStaysNextToTheOriginOnTheClockwiseSide) {
    // 0.05 from Left: clockwise turns up, counter-clockwise turns down.
    UiMesh cw = engine::BuildFillMesh(FillMethod::Radial360, 3, true, 0.05f, kRect);
    UiMesh ccw = engine::BuildFillMesh(FillMethod::Radial360, 3, false, 0.05f, kRect);
    // Both points are 2 in from the left edge and 3 off the middle line, under 4 degrees of
    // normalised sweep, while 0.05 of a turn is 18 degrees. Each fill therefore reaches the point
    // on its own side with room to spare.
    Vec2 aboveLeftMid{kRect.x + 2, kRect.y + kRect.height * 0.5f + 3};
    Vec2 belowLeftMid{kRect.x + 2, kRect.y + kRect.height * 0.5f - 3};
    EXPECT_TRUE(cw.Covers(aboveLeftMid));
    EXPECT_FALSE(cw.Covers(belowLeftMid));
    EXPECT_TRUE(ccw.Covers(belowLeftMid));
    EXPECT_FALSE(ccw.Covers(aboveLeftMid));
}

struct LinearCase {
    FillMethod method;
    int origin;
    float amount;
    Rect covered;  // in fractions of the rect
};

// Names only the two linear methods: whatever is not Horizontal prints as vertical.
void PrintTo(const LinearCase& c, std::ostream* os) {
    *os << (c.method == FillMethod::Horizontal ? "horizontal" : "vertical") << " origin "
        << c.origin << " " << c.amount;
}

class LinearFill : public ::testing::TestWithParam<LinearCase> {};

TEST_P(LinearFill, GrowsFromTheOriginEdge) {
    const LinearCase& c = GetParam();
    // The clockwise flag is passed because the call takes one; the linear cases do not vary it.
    UiMesh mesh = engine::BuildFillMesh(c.method, c.origin, true, c.amount, kRect);
    const Rect& in = c.covered;
    EXPECT_FLOAT_EQ(Coverage(mesh, in.x, in.y, in.x + in.width, in.y + in.height), 1.0f);
    // Together with full coverage of the expected part, an area of just that size leaves no room
    // for a fill elsewhere.
    EXPECT_NEAR(mesh.Area(), c.amount * kRect.width * kRect.height, 0.01f);
    ExpectCounterClockwise(mesh);
    // uv follows the position across the rect.
    for (const auto& v : mesh.vertices) {
        // The uv runs over the whole rect, not over the filled part, so a partial fill crops the
        // picture instead of squeezing it. Horizontal from origin 1 at 0.3 begins at uv x 0.7,
        // which is 40 + 0.7 * 200 = 180.
        EXPECT_NEAR(v.position.x, kRect.x + v.uv.x * kRect.width, 1e-3f);
        EXPECT_NEAR(v.position.y, kRect.y + v.uv.y * kRect.height, 1e-3f);
    }
}

// Origin 0 is the left or bottom edge and 1 the right or top, so an amount of 0.3 from the right
// covers the fractions 0.7 to 1.
INSTANTIATE_TEST_SUITE_P(
    HorizontalAndVertical, LinearFill,
    ::testing::Values(LinearCase{FillMethod::Horizontal, 0, 0.3f, {0, 0, 0.3f, 1}},
                      LinearCase{FillMethod::Horizontal, 1, 0.3f, {0.7f, 0, 0.3f, 1}},
                      LinearCase{FillMethod::Vertical, 0, 0.6f, {0, 0, 1, 0.6f}},
                      LinearCase{FillMethod::Vertical, 1, 0.6f, {0, 0.4f, 1, 0.6f}}));

TEST(LinearFill, LeavesTheFarSideUncovered) {
    UiMesh left = engine::BuildFillMesh(FillMethod::Horizontal, 0, true, 0.3f, kRect);
    // The sampled part starts just past the edge of the fill, 0.31 against 0.3. Below, it ends at
    // 0.74, just short of the top fill that starts at 0.75.
    EXPECT_FLOAT_EQ(Coverage(left, 0.31f, 0, 1, 1), 0.0f);
    UiMesh top = engine::BuildFillMesh(FillMethod::Vertical, 1, true, 0.25f, kRect);
    EXPECT_FLOAT_EQ(Coverage(top, 0, 0, 1, 0.74f), 0.0f);
}

TEST(FillAmount, IsKeptWithinZeroAndOneAndNanShowsNothing) {
    engine::Image image;
    // NaN needs its own row because every ordered comparison with it is false, so a plain clamp
    // can let it through.
    struct {
        float in, out;
    } cases[] = {{0.4f, 0.4f},
                 {1.5f, 1.0f},
                 {-0.2f, 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.FillAmount(), c.out) << "set " << c.in;
    }
}

TEST(FillMesh, EmptyAtZeroOrNanAndWholeAboveOne) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        EXPECT_TRUE(engine::BuildFillMesh(m, 0, true, 0, kRect).Empty());
        // The builder is called without an Image here, so it has to deal with NaN and out-of-range
        // amounts itself and cannot rely on SetFillAmount. An amount of 7 counts as 1.
        EXPECT_TRUE(engine::BuildFillMesh(m, 0, true, std::nanf(""), kRect).Empty());
        EXPECT_NEAR(engine::BuildFillMesh(m, 0, true, 7, kRect).Area(), kRect.width * kRect.height,
                    0.5f);
    }
}

TEST(ImageMesh, SimpleIgnoresTheFillAndFilledUsesIt) {
    engine::Image image;
    // The amount is stored while the image is still of the default type, which draws the full
    // 20000. It takes effect once the type is Filled: a quarter, 5000.
    image.SetFillAmount(0.25f);
    EXPECT_NEAR(engine::BuildImageMesh(image, kRect).Area(), 20000, 0.5f);
    image.type = engine::ImageType::Filled;
    image.fillMethod = FillMethod::Vertical;
    EXPECT_NEAR(engine::BuildImageMesh(image, kRect).Area(), 5000, 0.5f);
}

TEST(ImageMesh, PreserveAspectCentresTheSpritesShape) {
    engine::Image image;
    image.sprite = engine::MakeSolidSprite(20, 10, {1, 1, 1, 1});
    Rect square{0, 0, 100, 100};
    EXPECT_EQ(engine::ImageDrawRect(image, square), square);
    image.preserveAspect = true;
    // A 2:1 sprite takes the full width of 100 and a height of 50, with (100 - 50) / 2 = 25 left
    // below. The 1:4 sprite after it takes the full height and a width of 25, with 37.5 on either
    // side.
    EXPECT_EQ(engine::ImageDrawRect(image, square), (Rect{0, 25, 100, 50}));
    image.sprite = engine::MakeSolidSprite(10, 40, {1, 1, 1, 1});
    EXPECT_EQ(engine::ImageDrawRect(image, square), (Rect{37.5f, 0, 25, 100}));
}

}  // namespace
