// The colliders of a live shape form a band around its strokes: a finger on a
// stroke, or a little beside it, is over some collider; a finger clearly away
// from every stroke is over none (there the controller gives the stroke up).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/physics2d.h"
#include "tests/shapes/shape_kit.h"

namespace shapes_test {
namespace {

class ColliderTest : public ShapeWorld, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ShapeWorld::SetUp();
        root = &Instantiate(GetParam());
        layout = Layout(GetParam());
        stray = kStrayShare * Models().height;
        reach = kReachShare * Models().height;
    }
    engine::RaycastHit2D Hit(shapegen::Point model) {
        return engine::Physics2D::Raycast(world, ToWorld(*root, layout, model));
    }
    double Nearest(shapegen::Point model) const {
        double d = std::numeric_limits<double>::max();
        for (const shapegen::Stroke& s : Model(GetParam()).strokes)
            d = std::min(d, shapegen::DistanceToStroke(s, model));
        return d;
    }
    engine::GameObject* root = nullptr;
    shapegen::ShapeLayout layout;
    double stray = 0, reach = 0;
};

TEST_P(ColliderTest, EveryPointAlongEveryStrokeIsOverACollider) {
    for (const shapegen::Stroke& s : Model(GetParam()).strokes)
        for (int i = 0; i <= 100; ++i) {
            const engine::RaycastHit2D hit = Hit(s.At(i / 100.0));
            ASSERT_TRUE(hit) << "at " << i << "% of a stroke";
            EXPECT_TRUE(hit.tag == "Collider" || hit.tag == "Start") << hit.tag;
        }
}

TEST_P(ColliderTest, TheBandHoldsNearTheStrokesAndEndsAwayFromThem) {
    const shapegen::Bounds b = shapegen::BoundsOf(Model(GetParam()));
    constexpr double kStep = 0.04;
    int inside = 0, outside = 0;
    for (double x = b.minX - 0.6; x <= b.maxX + 0.6; x += kStep)
        for (double y = b.minY - 0.6; y <= b.maxY + 0.6; y += kStep) {
            const double d = Nearest({x, y});
            if (d < stray) {
                ++inside;
                ASSERT_TRUE(Hit({x, y})) << "no collider at (" << x << ", " << y << "), " << d
                                         << " from the nearest stroke";
            } else if (d > reach) {
                ++outside;
                ASSERT_FALSE(Hit({x, y})) << "a collider at (" << x << ", " << y << "), " << d
                                          << " from the nearest stroke";
            }
        }
    // Both kinds of point were met (the grid really covered the shape and its surroundings).
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
    EXPECT_FALSE(Hit({b.maxX + 3, b.maxY + 3}));
}

INSTANTIATE_TEST_SUITE_P(AllShapes, ColliderTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
