// The fill arithmetic on plain numbers.
#include "tracing/fill_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

engine::Vec2 DirectionAt(float degreesFromBelow) {
    // Clockwise from straight below, as a clockwise fill from the bottom sweeps.
    const float r = degreesFromBelow * 0.017453292f;
    return {-std::sin(r), -std::cos(r)};
}

TEST(RadialAngle, ClockwiseFromBottomSweepsThroughTheLeft) {
    EXPECT_NEAR(fill::RadialAngle({0, -1}, 1, 0), 0, 1e-4);
    EXPECT_NEAR(fill::RadialAngle({-1, 0}, 1, 0), 90, 1e-4);
    EXPECT_NEAR(fill::RadialAngle({0, 1}, 1, 0), 180, 1e-4);
    EXPECT_NEAR(fill::RadialAngle({1, 0}, 1, 0), 270, 1e-4);
    // Counter-clockwise the right comes first.
    EXPECT_NEAR(fill::RadialAngle({1, 0}, -1, 0), 90, 1e-4);
}

TEST(RadialAngle, OffsetsOfTheFourOrigins) {
    struct Case {
        int origin;
        float sign;
        float offset;
    };
    const std::vector<Case> cases = {{0, 1, 0},    {0, -1, 0},    {1, 1, 90},  {1, -1, -90},
                                     {2, 1, -180}, {2, -1, -180}, {3, 1, -90}, {3, -1, 90},
                                     {7, 1, 0},    {-1, -1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(fill::AngleOffsetForOrigin(c.origin, c.sign), c.offset)
            << "origin " << c.origin << " sign " << c.sign;
}

TEST(RadialAngle, WrapsNegativeAnglesAndStaysWithinAFullTurn) {
    // From the top, straight below is half a turn away.
    EXPECT_NEAR(fill::RadialAngle({0, -1}, 1, -180), 180, 1e-4);
    EXPECT_NEAR(fill::RadialAngle(DirectionAt(350), 1, 0), 350, 1e-3);
    for (float deg = 0; deg < 360; deg += 7.5f) {
        const float a = fill::RadialAngle(DirectionAt(deg), 1, 90);
        EXPECT_GE(a, 0);
        EXPECT_LE(a, 360);
    }
}

TEST(QuarterRestriction, LimitGrowsByAQuarterOnceHalfOfItIsReached) {
    struct Frame {
        float angle;
        bool blocked;
        float limitAfter;
    };
    // Below, left, top, right, nearly round: the limit stays a step ahead.
    const std::vector<Frame> frames = {{0, false, 90},    {90, false, 180},  {180, false, 270},
                                       {270, false, 360}, {306, false, 360}, {359, false, 360}};
    float limit = 90;
    for (const Frame& f : frames) {
        const fill::QuarterStep step = fill::StepQuarter(f.angle, limit);
        EXPECT_EQ(step.blocked, f.blocked) << f.angle;
        EXPECT_EQ(step.targetQuarter, f.limitAfter) << f.angle;
        limit = step.targetQuarter;
    }
}

TEST(QuarterRestriction, BackwardJumpIsBlockedAndDropBelowFortyFiveResets) {
    EXPECT_TRUE(fill::StepQuarter(350, 90).blocked);
    EXPECT_EQ(fill::StepQuarter(350, 90).targetQuarter, 90);
    EXPECT_TRUE(fill::StepQuarter(-1, 180).blocked);
    // Under half the limit and under 45: back to one quarter.
    EXPECT_EQ(fill::StepQuarter(30, 180).targetQuarter, 90);
    // Under half the limit but not under 45: the limit stays.
    EXPECT_EQ(fill::StepQuarter(60, 180).targetQuarter, 180);
}

struct LinearCase {
    const char* name;
    bool vertical;
    bool flip;
    float z;
    engine::Vec2 pointer;
    float expected;
};

TEST(LinearFill, AmountAlongTheStrokeClampedIntoItsBox) {
    // A 2 x 2 stroke centred at the origin, offset 90.
    const std::vector<LinearCase> cases = {
        {"vertical top", true, false, 0, {0, 1}, 0},
        {"vertical middle", true, false, 0, {0, 0}, 0.5f},
        {"vertical far below", true, false, 0, {0, -5}, 1},
        {"flipped top", true, true, 0, {0, 1}, 1},
        {"flipped middle", true, true, 0, {0, 0}, 0.5f},
        {"flipped far below", true, true, 0, {0, -5}, 0},
        {"horizontal right edge", false, false, 0, {1, 0}, 0},
        {"horizontal left edge", false, false, 0, {-3, 0.4f}, 1},
        {"flipped horizontal right", false, true, 0, {1, 0}, 1},
        // Turned a quarter, the vertical stroke runs from left to right.
        {"turned vertical left", true, false, 90, {-1, 0}, 0},
        {"turned vertical right", true, false, 90, {2, 0}, 1},
    };
    for (const LinearCase& c : cases) {
        const fill::StrokeEnds ends =
            fill::LinearEnds({0, 0, 0}, c.z, 90, c.vertical, {2, 2}, c.flip);
        const engine::Vec2 clamped = fill::ClampIntoBox(c.pointer, ends);
        const auto amount = fill::LinearAmount(clamped, ends);
        ASSERT_TRUE(amount.has_value()) << c.name;
        EXPECT_NEAR(*amount, c.expected, 1e-5) << c.name;
    }
}

TEST(LinearFill, SlantedStrokeReachesFullOnlyAtItsEnd) {
    const fill::StrokeEnds ends = fill::LinearEnds({0, 0, 0}, 45, 90, true, {2, 2}, false);
    // A pointer past the corner of the box is clamped to the corner, not the end.
    const engine::Vec2 clamped = fill::ClampIntoBox({5, -0.2f}, ends);
    EXPECT_LT(*fill::LinearAmount(clamped, ends), 1);
    EXPECT_NEAR(*fill::LinearAmount(ends.end.XY(), ends), 1, 1e-6);
}

TEST(LinearFill, StrokeOfNoLengthHasNoAmount) {
    const fill::StrokeEnds ends = fill::LinearEnds({3, 4, 0}, 0, 90, true, {2, 0}, false);
    EXPECT_FALSE(fill::LinearAmount(fill::ClampIntoBox({3, 4}, ends), ends).has_value());
    // The width of a vertical stroke does not count.
    EXPECT_TRUE(fill::LinearAmount({3, 4}, fill::LinearEnds({3, 4, 0}, 0, 90, true, {0, 2}, false))
                    .has_value());
}

TEST(Praise, SixSoundsInTurnThenAgain) {
    using fill::Praise;
    const std::vector<Praise> expected = {Praise::Perf,  Praise::Great, Praise::GoodWork,
                                          Praise::FunTa, Praise::Amay,  Praise::Work,
                                          Praise::Perf};
    int counter = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(fill::NextPraise(counter), expected[i]) << "stroke " << i + 1;
    EXPECT_EQ(counter, 1);
}

TEST(Praise, CounterOutsideTheCycle) {
    int high = 6;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fill::NextPraise(high), fill::Praise::None);
    int top = 2147483647;
    EXPECT_EQ(fill::NextPraise(top), fill::Praise::None);
    // A negative counter climbs back to 0 in silence, then starts the cycle.
    int negative = -2;
    EXPECT_EQ(fill::NextPraise(negative), fill::Praise::None);
    EXPECT_EQ(fill::NextPraise(negative), fill::Praise::None);
    EXPECT_EQ(fill::NextPraise(negative), fill::Praise::Perf);
}

}  // namespace
