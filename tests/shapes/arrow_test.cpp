// Direction arrows: the generator puts them on each stroke pointing the way it
// is traced (lines, and arcs either way round), and every template carries
// them switched off, turned to match once placed on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "tests/shapes/shape_kit.h"
#include "tracing/shape.h"

namespace shapes_test {
namespace {

using shapegen::Point;
using shapegen::Stroke;
using shapegen::StrokeKind;

constexpr double kPi = 3.14159265358979323846;

// Into (-180, 180].
double Wrapped(double degrees) {
    double a = std::fmod(degrees, 360);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

Stroke Line(Point from, Point to) {
    Stroke s;
    s.kind = StrokeKind::Line;
    s.from = from;
    s.to = to;
    return s;
}

Stroke Arc(double start, double sweep, bool clockwise) {
    Stroke s;
    s.kind = StrokeKind::Arc;
    s.centre = {2, 1};
    s.radius = 3;
    s.startDegrees = start;
    s.sweepDegrees = sweep;
    s.clockwise = clockwise;
    return s;
}

struct ArrowCase {
    const char* name;
    Stroke stroke;
    // The way of travel at a point of the stroke, worked out from the
    // geometry: a line's own direction, an arc's radius turned a quarter.
    double (*expected)(const Stroke&, Point);
};

double LineWay(const Stroke& s, Point) {
    return std::atan2(s.to.y - s.from.y, s.to.x - s.from.x) * 180 / kPi;
}
double CcwWay(const Stroke& s, Point at) {
    return std::atan2(at.y - s.centre.y, at.x - s.centre.x) * 180 / kPi + 90;
}
double CwWay(const Stroke& s, Point at) {
    return std::atan2(at.y - s.centre.y, at.x - s.centre.x) * 180 / kPi - 90;
}

class ArrowsAlong : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowsAlong, SitOnTheStrokeInOrderPointingTheWayItIsTraced) {
    const ArrowCase& c = GetParam();
    const double spacing = 1.5, clear = 0.8;
    const std::vector<shapegen::ArrowMark> arrows = shapegen::ArrowsAlong(c.stroke, spacing, clear);
    ASSERT_GE(arrows.size(), 2u);
    double lastFromStart = -1;
    for (const shapegen::ArrowMark& a : arrows) {
        EXPECT_NEAR(shapegen::DistanceToStroke(c.stroke, a.at), 0, 1e-9);
        EXPECT_NEAR(Wrapped(a.degrees - c.expected(c.stroke, a.at)), 0, 1e-6)
            << a.at.x << "," << a.at.y;
        // Clear of both ends, and each farther along than the one before.
        EXPECT_GE(shapegen::Distance(a.at, c.stroke.Start()), clear * 0.99);
        EXPECT_GE(shapegen::Distance(a.at, c.stroke.End()), clear * 0.99);
        double fromStart = 0;
        for (double t = 0; t <= 1; t += 1e-4)
            if (shapegen::Distance(c.stroke.At(t), a.at) < 1e-3) {
                fromStart = t;
                break;
            }
        EXPECT_GT(fromStart, lastFromStart);
        lastFromStart = fromStart;
    }
    // Never farther apart than the spacing.
    for (size_t i = 1; i < arrows.size(); ++i)
        EXPECT_LE(shapegen::Distance(arrows[i - 1].at, arrows[i].at), spacing + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, ArrowsAlong,
    ::testing::Values(ArrowCase{"LineDownLeft", Line({1, 5}, {-1, 0}), LineWay},
                      ArrowCase{"LineRight", Line({0, 0}, {6, 0}), LineWay},
                      ArrowCase{"ArcCounterClockwise", Arc(44, 272, false), CcwWay},
                      ArrowCase{"ArcClockwise", Arc(120, 240, true), CwWay},
                      ArrowCase{"ArcClockwiseOverTheBottom", Arc(0, 180, true), CwWay},
                      ArrowCase{"WholeCircleClockwise", Arc(90, 360, true), CwWay}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrowsAlongShortStrokes, AShortStrokeGetsOneAtItsMiddleADotNone) {
    const Stroke shortLine = Line({0, 0}, {1, 0});
    const auto arrows = shapegen::ArrowsAlong(shortLine, 1.5, 0.8);
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].at.x, 0.5, 1e-9);
    EXPECT_NEAR(arrows[0].degrees, 0, 1e-9);
    Stroke dot;
    dot.kind = StrokeKind::Dot;
    EXPECT_TRUE(shapegen::ArrowsAlong(dot, 1.5, 0.8).empty());
}

class TemplateArrows : public ShapeWorld, public ::testing::WithParamInterface<std::string> {};

// On screen: each arrow of the live shape lies on its stroke and points along
// it, whatever turns the path objects carry.
TEST_P(TemplateArrows, EveryStrokeCarriesItsArrowsOffUntilMarked) {
    const std::string name = GetParam();
    engine::GameObject& root = Instantiate(name);
    const shapegen::ShapeLayout layout = Layout(name);
    const Shape& shape = *root.GetComponent<Shape>();
    const float tolerance = 0.01f * WorldPerModel(root, layout);
    for (size_t i = 0; i < shape.paths.size(); ++i) {
        const engine::GameObject& path = shape.paths[i]->gameObject();
        SCOPED_TRACE(path.Path());
        engine::GameObject* arrows = path.FindChild("Arrows");
        ASSERT_NE(arrows, nullptr);
        EXPECT_FALSE(arrows->activeSelf());
        const shapegen::Stroke& stroke = Model(name).strokes[i];
        if (stroke.kind == StrokeKind::Dot) {
            EXPECT_TRUE(arrows->children().empty());
            continue;
        }
        ASSERT_FALSE(arrows->children().empty());
        const std::vector<engine::Vec2> samples = Samples(root, layout, stroke, 400);
        for (engine::GameObject* arrow : arrows->children()) {
            ASSERT_NE(arrow->GetComponent<engine::Image>(), nullptr);
            const engine::Vec2 at = arrow->position().XY();
            size_t nearest = 1;
            float best = 1e30f;
            for (size_t k = 1; k + 1 < samples.size(); ++k) {
                const engine::Vec2 d = samples[k] - at;
                const float distance = std::hypot(d.x, d.y);
                if (distance < best) best = distance, nearest = k;
            }
            EXPECT_LT(best, tolerance) << arrow->name();
            const engine::Vec2 way = samples[nearest + 1] - samples[nearest - 1];
            const double degrees = std::atan2(way.y, way.x) * 180 / kPi;
            EXPECT_NEAR(Wrapped(arrow->eulerAngles().z - degrees), 0, 2) << arrow->name();
        }
    }
    // The shape's first frame marks its first stroke: only its arrows show.
    Step();
    for (size_t i = 0; i < shape.paths.size(); ++i)
        EXPECT_EQ(shape.paths[i]->gameObject().FindChild("Arrows")->activeSelf(), i == 0) << i;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TemplateArrows, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
