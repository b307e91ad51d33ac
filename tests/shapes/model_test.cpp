// The stroke models of the small letters and the numbers past 9: the small
// letters stand on the capitals' baseline and reach the x-height, their tall
// strokes the cap height and their tails one depth below the baseline; a
// number from 10 is its two digits' own strokes, in their own order, side by
// side and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/shapes/shape_kit.h"

namespace shapes_test {
namespace {

constexpr double kXHeight = 0.7;  // half the cap height
constexpr double kTail = -0.5;    // how far g, j, p, q and y reach below the baseline
constexpr double kExact = 1e-3;

// The box around the strokes that are not dots (a dot floats above its letter).
shapegen::Bounds LetterBounds(const shapegen::ShapeModel& model) {
    shapegen::ShapeModel body{model.name, {}};
    for (const shapegen::Stroke& s : model.strokes)
        if (s.kind != shapegen::StrokeKind::Dot) body.strokes.push_back(s);
    return shapegen::BoundsOf(body);
}

struct SmallLetter {
    char letter;
    double top, bottom;
};

std::ostream& operator<<(std::ostream& out, const SmallLetter& l) {
    return out << l.letter;
}

std::vector<SmallLetter> SmallLetters() {
    const double cap = Models().height;
    std::vector<SmallLetter> letters;
    for (char c = 'a'; c <= 'z'; ++c) {
        SmallLetter l{c, kXHeight, 0};
        if (std::string("bdfhkl").find(c) != std::string::npos) l.top = cap;
        if (c == 't') l.top = 1.1;  // the t's stem stops short of the cap height
        if (std::string("gjpqy").find(c) != std::string::npos) l.bottom = kTail;
        letters.push_back(l);
    }
    return letters;
}

class SmallLetterModel : public ::testing::TestWithParam<SmallLetter> {};

TEST_P(SmallLetterModel, StandsOnTheBaselineAndReachesItsHeight) {
    const SmallLetter& l = GetParam();
    const shapegen::ShapeModel& model = Model(std::string(1, l.letter));
    const shapegen::Bounds b = LetterBounds(model);
    EXPECT_NEAR(b.maxY, l.top, kExact);
    EXPECT_NEAR(b.minY, l.bottom, kExact);
    // The dots of i and j sit above the x-height, clear of the stem.
    for (const shapegen::Stroke& s : model.strokes)
        if (s.kind == shapegen::StrokeKind::Dot) {
            EXPECT_GT(s.centre.y, kXHeight + 0.2);
            EXPECT_LT(s.centre.y, Models().height);
        }
}

INSTANTIATE_TEST_SUITE_P(AToZ, SmallLetterModel, ::testing::ValuesIn(SmallLetters()),
                         [](const auto& info) { return std::string(1, info.param.letter); });

class TwoDigitModel : public ::testing::TestWithParam<int> {};

TEST_P(TwoDigitModel, IsItsTwoDigitsSideBySideEachInItsOwnOrder) {
    const std::string name = std::to_string(GetParam());
    const shapegen::ShapeModel& number = Model(name);
    const shapegen::ShapeModel& first = Model(name.substr(0, 1));
    const shapegen::ShapeModel& second = Model(name.substr(1, 1));
    ASSERT_EQ(number.strokes.size(), first.strokes.size() + second.strokes.size());

    // Each digit's strokes, in order, moved sideways by one offset per digit.
    auto shift = [](const shapegen::Stroke& from, const shapegen::Stroke& to) {
        return to.At(0).x - from.At(0).x;
    };
    auto expectMoved = [&](const shapegen::ShapeModel& digit, size_t at) {
        const double dx = shift(digit.strokes[0], number.strokes[at]);
        for (size_t k = 0; k < digit.strokes.size(); ++k) {
            const shapegen::Stroke& d = digit.strokes[k];
            const shapegen::Stroke& n = number.strokes[at + k];
            SCOPED_TRACE(digit.name + " stroke " + std::to_string(k + 1));
            ASSERT_EQ(n.kind, d.kind);
            EXPECT_EQ(n.clockwise, d.clockwise);
            EXPECT_NEAR(n.Length(), d.Length(), kExact);
            for (double t : {0.0, 0.5, 1.0}) {
                EXPECT_NEAR(n.At(t).x, d.At(t).x + dx, kExact) << "at " << t;
                EXPECT_NEAR(n.At(t).y, d.At(t).y, kExact) << "at " << t;
            }
        }
    };
    expectMoved(first, 0);
    expectMoved(second, first.strokes.size());

    // The second digit starts to the right of the first, clear of it by more
    // than a drawn stroke, so the two never read as one figure.
    const double stroke = shapegen::LayoutSettings{}.strokeWidth;
    double nearest = 1e9;
    for (size_t i = 0; i < first.strokes.size(); ++i)
        for (size_t j = first.strokes.size(); j < number.strokes.size(); ++j)
            for (int k = 0; k <= 100; ++k)
                nearest = std::min(
                    nearest,
                    shapegen::DistanceToStroke(number.strokes[i], number.strokes[j].At(k / 100.0)));
    EXPECT_GT(nearest, 1.5 * stroke);
    const shapegen::Bounds whole = shapegen::BoundsOf(number);
    EXPECT_NEAR(whole.maxY, Models().height, kExact);
    EXPECT_NEAR(whole.minY, 0, kExact);
}

INSTANTIATE_TEST_SUITE_P(TenToTwenty, TwoDigitModel, ::testing::Range(10, 21),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace shapes_test
