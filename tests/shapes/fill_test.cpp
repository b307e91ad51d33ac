// Each stroke of a live shape against the fill arithmetic the controller uses
// (tracing/fill_math.h) and the image mesh the renderer draws: the fill reads
// 0 at the stroke's start and grows with the distance travelled along it, up
// past the stroke's completion threshold, and the drawn part of the fill image
// is the part already travelled.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/rect_layout.h"
#include "tests/shapes/shape_kit.h"
#include "tracing/fill_math.h"
#include "tracing/shape.h"
#include "tracing_base/common_util.h"

namespace shapes_test {
namespace {

using engine::GameObject;

// The fill the controller computes for a pointer at p (without the quarter
// limit, which fill_math checks on its own).
float FillAt(const Path& path, const engine::Image& image, engine::Vec2 p) {
    const GameObject& o = path.gameObject();
    if (path.fillMethod == FillMethod::Radial) {
        const engine::Vec3 c = o.position();
        const float sign = fill::ClockWiseSign(image.fillClockwise);
        const float angle = fill::RadialAngle({p.x - c.x, p.y - c.y}, sign,
                                              fill::AngleOffsetForOrigin(image.fillOrigin, sign)) -
                            path.radialAngleOffset;
        return std::fabs(angle / 360);
    }
    const engine::Rect box = CommonUtil::RectTransformToScreenSpace(o);
    const fill::StrokeEnds ends =
        fill::LinearEnds(o.position(), o.eulerAngles().z, path.offset,
                         path.type == ShapeType::Vertical, {box.width, box.height}, path.flip);
    return fill::LinearAmount(fill::ClampIntoBox(p, ends), ends).value_or(-1);
}

class FillTest : public ShapeWorld, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ShapeWorld::SetUp();
        root = &Instantiate(GetParam());
        shape = root->GetComponent<Shape>();
        layout = Layout(GetParam());
        ASSERT_EQ(shape->paths.size(), Model(GetParam()).strokes.size());
    }
    GameObject* root = nullptr;
    Shape* shape = nullptr;
    shapegen::ShapeLayout layout;
};

TEST_P(FillTest, GrowsFromTheStartAlongTheStrokePastItsThreshold) {
    const auto& strokes = Model(GetParam()).strokes;
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        const shapegen::Stroke& s = strokes[k];
        const Path& path = *shape->paths[k];
        const engine::Image& image = *path.FillImage();
        if (s.kind == shapegen::StrokeKind::Dot) {
            // Nothing to travel: a dot fills at once when it is pressed.
            EXPECT_EQ(path.fillMethod, FillMethod::Point);
            EXPECT_LE(path.completeOffset, 1);
            continue;
        }
        // The most the stroke's own fill can reach: a radial one only sweeps so far.
        const double full = s.kind == shapegen::StrokeKind::Arc ? s.sweepDegrees / 360 : 1;
        constexpr int kSteps = 50;
        // A closed circle's end is its start again, where the angle wraps.
        const int last = full >= 1 && s.kind == shapegen::StrokeKind::Arc ? kSteps - 1 : kSteps;
        // Right at the start a hair behind it reads as a full turn, which the
        // quarter limit blocks; the trace proper begins one step on.
        float quarter = 90;
        float best = 0;
        for (int i = 1; i <= last; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            const engine::Vec2 p = ToWorld(*root, layout, s.At(t));
            const float amount = FillAt(path, image, p);
            EXPECT_NEAR(amount, t * full, 0.005) << "at " << t;
            if (s.kind == shapegen::StrokeKind::Arc) {
                const fill::QuarterStep step = fill::StepQuarter(amount * 360, quarter);
                EXPECT_FALSE(step.blocked) << "the quarter limit stops a forward trace at " << t;
                quarter = step.targetQuarter;
            }
            best = std::max(best, amount);
        }
        EXPECT_GE(best, path.completeOffset);
        // Not done before most of the stroke has been travelled.
        const float early = FillAt(path, image, ToWorld(*root, layout, s.At(0.75)));
        EXPECT_LT(early, path.completeOffset);
    }
}

TEST_P(FillTest, DrawsThePartAlreadyTravelled) {
    const auto& strokes = Model(GetParam()).strokes;
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        const shapegen::Stroke& s = strokes[k];
        Path& path = *shape->paths[k];
        engine::Image& image = *path.FillImage();
        const GameObject& fillObject = image.gameObject();
        auto local = [&](double t) {
            const engine::Vec2 w = ToWorld(*root, layout, s.At(t));
            return fillObject.InverseTransformPoint({w.x, w.y, fillObject.position().z}).XY();
        };
        if (s.kind == shapegen::StrokeKind::Dot) {
            // Empty it shows nothing of the dot, full it covers it.
            const engine::Vec2 w = ToWorld(*root, layout, s.centre);
            const engine::Vec2 at =
                fillObject.InverseTransformPoint({w.x, w.y, fillObject.position().z}).XY();
            for (float amount : {0.0f, 1.0f}) {
                image.SetFillAmount(amount);
                EXPECT_EQ(
                    engine::BuildImageMesh(image, engine::OwnLocalRect(fillObject)).Covers(at),
                    amount > 0)
                    << "fill " << amount;
            }
            image.SetFillAmount(0);
            continue;
        }
        for (double reached : {0.3, 0.6}) {
            image.SetFillAmount(FillAt(path, image, ToWorld(*root, layout, s.At(reached))));
            const engine::UiMesh mesh =
                engine::BuildImageMesh(image, engine::OwnLocalRect(fillObject));
            EXPECT_TRUE(mesh.Covers(local(reached * 0.1))) << "just after the start, " << reached;
            EXPECT_TRUE(mesh.Covers(local(reached * 0.8))) << "behind the finger at " << reached;
            EXPECT_FALSE(mesh.Covers(local(reached + 0.2))) << "ahead of the finger at " << reached;
        }
        image.SetFillAmount(0);
    }
}

TEST_P(FillTest, AnArcsPictureHoldsTheArcAndNothingElseOfItsCircle) {
    const auto& strokes = Model(GetParam()).strokes;
    for (size_t k = 0; k < strokes.size(); ++k) {
        const shapegen::Stroke& s = strokes[k];
        if (s.kind != shapegen::StrokeKind::Arc) continue;
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        const engine::Image& image = *shape->paths[k]->FillImage();
        ASSERT_NE(image.sprite, nullptr);
        ASSERT_NE(image.sprite->sheet, nullptr);
        const engine::SpriteSheet& sheet = *image.sprite->sheet;
        const GameObject& fillObject = image.gameObject();
        const engine::Rect rect = engine::OwnLocalRect(fillObject);
        // The picture's opacity under a model point, as the image maps it onto its rect.
        auto alphaAt = [&](shapegen::Point model) {
            const engine::Vec2 w = ToWorld(*root, layout, model);
            const engine::Vec2 l =
                fillObject.InverseTransformPoint({w.x, w.y, fillObject.position().z}).XY();
            const float u = (l.x - rect.x) / rect.width, v = (l.y - rect.y) / rect.height;
            return sheet
                .PixelAt(static_cast<int>(u * static_cast<float>(sheet.width)),
                         static_cast<int>((1 - v) * static_cast<float>(sheet.height)))
                .a;
        };
        for (int i = 1; i < 50; ++i)
            EXPECT_GT(alphaAt(s.At(i / 50.0)), 0.9f) << "a gap at " << i * 2 << "% of the arc";
        // The rest of the circle, clear of the two ends.
        const double rest = 360 - s.sweepDegrees;
        for (double beyond = 8; beyond < rest - 8; beyond += 4) {
            shapegen::Stroke more = s;
            more.sweepDegrees = s.sweepDegrees + beyond;
            EXPECT_LT(alphaAt(more.End()), 0.1f) << beyond << " degrees past the arc's end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, FillTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
