// Millimetre floors of the tracing screen: the shape is drawn no thinner than
// the stroke floor, and start targets widen to theirs (never narrow).
#include <gtest/gtest.h>

#include "engine/physics2d.h"
#include "tests/tracing/tracing_scene.h"
#include "tracing/touch_sizing.h"

namespace tracing_test {
namespace {

class TouchSizing : public TracingScene {
  protected:
    Shape& MakeShape(float rootScale) {
        std::vector<Stroke> strokes = ThreeStrokes();
        for (Stroke& s : strokes) s.arrows = 2;
        engine::GameObject& made = world.Instantiate(BuildShapeTemplate("A-shape", strokes), {});
        made.SetLocalScale({rootScale, rootScale, 1});
        Shape& shape = *made.GetComponent<Shape>();
        shape.strokeWidth = 10;
        shape.startRadius = 0.2f;
        shape.contentMin = {-100, -50};
        shape.contentMax = {100, 50};
        return shape;
    }
    static float StartRadiusWorld(const Shape& shape, int path) {
        const engine::GameObject& start =
            *shape.paths[static_cast<size_t>(path)]->gameObject().FindChild("Start");
        return start.GetComponent<engine::Collider2D>()->radius * start.lossyScale().x;
    }
};

TEST_F(TouchSizing, TheShapeFitsItsBoxUnlessItsStrokeWouldBeThinnerThanTheFloor) {
    struct Case {
        engine::Vec2 box;
        float worldPerMm;
        float parentScale;
    };
    // Root scale 0.04: the content is 8 x 4 world units, the stroke 0.4.
    const Case cases[] = {
        {{16, 16}, 0.01f, 2},    // fits the width: stroke 0.8 = 80 mm
        {{16, 2}, 0.01f, 0.5f},  // fits the height: stroke 0.2 = 20 mm
        {{16, 2}, 0.1f, 1.25f},  // the fit would draw 2 mm: raised to 5 mm
    };
    Shape& shape = MakeShape(0.04f);
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(touch::ParentScaleFor(shape, c.box, c.worldPerMm), c.parentScale)
            << c.box.x << "x" << c.box.y << " at " << c.worldPerMm;
}

TEST_F(TouchSizing, StartTargetsWidenToNineMillimetresAcross) {
    Shape& shape = MakeShape(1);
    // 0.2 world units is 2 mm of radius at 0.1 world units a millimetre.
    touch::ApplyTouchFloors(shape, 0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(StartRadiusWorld(shape, i), 0.45f, 1e-5f) << i;
    // On a screen where the shape's own radius is already wider, it stays.
    touch::ApplyTouchFloors(shape, 0.01f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(StartRadiusWorld(shape, i), 0.2f, 1e-5f) << i;
}

TEST_F(TouchSizing, ArrowsGrowToFourMillimetresAcrossButNeverBelowTheirDrawnSize) {
    Shape& shape = MakeShape(1);
    auto across = [&shape] {
        std::vector<float> sizes;
        for (const engine::Ref<Path>& p : shape.paths)
            for (engine::GameObject* arrow : p->gameObject().FindChild("Arrows")->children())
                sizes.push_back(arrow->rect().sizeDelta.x * arrow->lossyScale().x);
        return sizes;
    };
    // Drawn 0.1 across, that is 1 mm at 0.1 world units a millimetre.
    touch::ApplyTouchFloors(shape, 0.1f);
    for (float a : across()) EXPECT_NEAR(a, 0.4f, 1e-5f);
    EXPECT_EQ(across().size(), 6u);
    // Laid out again for the same screen: the same size, not grown twice.
    touch::ApplyTouchFloors(shape, 0.1f);
    for (float a : across()) EXPECT_NEAR(a, 0.4f, 1e-5f);
    // Where the drawn size is already larger than 4 mm, it is kept.
    touch::ApplyTouchFloors(shape, 0.01f);
    for (float a : across()) EXPECT_NEAR(a, 0.1f, 1e-5f);
}

TEST_F(TouchSizing, TheParentCentresTheShapesBounds) {
    Shape& shape = MakeShape(0.04f);
    shape.contentMin = {0, 0};
    shape.contentMax = {100, 50};
    const engine::Vec2 at = touch::ParentPositionFor(shape, {1, 2}, 2);
    // The bounds' middle (50, 25) lands at (1, 2): 50 * 0.04 * 2 = 4 to the left.
    EXPECT_FLOAT_EQ(at.x, 1 - 4);
    EXPECT_FLOAT_EQ(at.y, 2 - 2);
}

}  // namespace
}  // namespace tracing_test
