// Stroke number badges of every shape: readable where strokes share a start
// (A's apex, M, N, 8), each beside its own stroke's start, and inside the
// bounds the tracing screen fits to the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/shapes/shape_kit.h"

namespace shapes_test {
namespace {

using shapegen::Point;

class BadgeTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadgeTest, BadgesStayApartBesideTheirOwnStart) {
    const shapegen::LayoutSettings settings;
    const shapegen::ShapeLayout layout = Layout(GetParam());
    const double badge = settings.badgeSize * layout.scale;
    const double strokeHalf = settings.strokeWidth * layout.scale / 2;
    for (size_t i = 0; i < layout.paths.size(); ++i) {
        const shapegen::PathLayout& p = layout.paths[i];
        const Point at = p.position + p.badge;
        // Beside the start: the badge's edge within a stroke width of the start's.
        EXPECT_LE(shapegen::Distance(at, p.stroke.Start()), badge / 2 + 3 * strokeHalf) << p.name;
        for (size_t j = i + 1; j < layout.paths.size(); ++j) {
            const shapegen::PathLayout& q = layout.paths[j];
            EXPECT_GE(shapegen::Distance(at, q.position + q.badge), badge)
                << p.name << " and " << q.name;
        }
        // Inside the fitted bounds.
        EXPECT_GE(at.x - badge / 2, layout.contentMin.x - 1e-9) << p.name;
        EXPECT_LE(at.x + badge / 2, layout.contentMax.x + 1e-9) << p.name;
        EXPECT_GE(at.y - badge / 2, layout.contentMin.y - 1e-9) << p.name;
        EXPECT_LE(at.y + badge / 2, layout.contentMax.y + 1e-9) << p.name;
    }
}

// Where there is room a badge covers no drawn stroke; the shapes here all have it.
TEST_P(BadgeTest, BadgesLeaveTheDrawnStrokesClear) {
    const shapegen::LayoutSettings settings;
    const shapegen::ShapeLayout layout = Layout(GetParam());
    const double badge = settings.badgeSize * layout.scale;
    const double strokeHalf = settings.strokeWidth * layout.scale / 2;
    for (const shapegen::PathLayout& p : layout.paths)
        for (const shapegen::PathLayout& q : layout.paths)
            EXPECT_GE(shapegen::DistanceToStroke(q.stroke, p.position + p.badge),
                      strokeHalf + badge * 0.45 - 1e-9)
                << "badge of " << p.name << " over " << q.name;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, BadgeTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
