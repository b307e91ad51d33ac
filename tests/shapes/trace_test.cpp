// Every shape traced through the real tracing controller on a screen built in
// code: the pointer presses each stroke's start and follows the stroke's model
// from start to end, in tracing order; every stroke completes at its
// threshold, and after the last one the shape is complete.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "tests/shapes/shape_kit.h"
#include "tracing/audio_sources.h"
#include "tracing/game_manager.h"
#include "tracing/pencil.h"
#include "tracing_base/shapes_manager.h"

namespace shapes_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// One run of the trace test. A wobble of 0 keeps the finger exactly on the model and also turns on
// the check of when a stroke completes; a value near 1 brings it close to the edge of what is
// allowed.
struct Trace {
    std::string shape;
    // Sideways wobble of the finger, as a fraction of how far it may stray.
    double wobble = 0;
};

// GoogleTest needs a distinct name for each case in a suite. Every shape is traced twice, so
// without the suffix the exact run and the swaying run would share one name.
std::string TraceName(const ::testing::TestParamInfo<Trace>& info) {
    return ParamName(info.param.shape) + (info.param.wobble > 0 ? "_wobbly" : "");
}

// The tracing screen with one shape's catalogue entry on it.
class TracingScreen : public ShapeWorld {
  protected:
    // Builds the scene in dependency order: camera, then catalogue, then controller, with steps
    // between them. A failed ASSERT here returns from Open alone, but GoogleTest then skips the
    // test body, so a null shape or gm is not used there.
    void Open(const std::string& name) {
        // Both are static and outlive a single test's world, so they are put back before anything
        // is built. Index 0 selects the one entry pushed below.
        ShapesManager::instance.Reset();
        ShapesManager::Shape::selectedShapeID = 0;
        world.SetScreenSize(800, 600);
        GameObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().orthographicSize = 5;

        engine::GameObject* prefab = Template(name);
        ASSERT_NE(prefab, nullptr);
        GameObject& catalogueHolder = world.CreateObject("Catalogue");
        // The holder stays inactive until its shapes list is filled, so whatever runs on
        // activation finds the entry already there.
        catalogueHolder.SetActive(false);
        ShapesManager::Shape entry;
        entry.gamePrefab = prefab;
        catalogueHolder.AddComponent<ShapesManager>().shapes.push_back(entry);
        catalogueHolder.SetActive(true);
        // The catalogue gets a step of its own before the GameManager exists; the controller then
        // gets two before the shape is looked up.
        Step();
        BuildController();
        Step(2);
        shape = world.FindFirstScript<Shape>();
        ASSERT_NE(shape, nullptr);
        // Kept for ToWorld, which needs this layout to turn model points into world positions on
        // the shape.
        layout = Layout(name);
    }

    // Creates the objects the GameManager refers to and wires them while its holder is inactive.
    // Activating the holder before the last assignment would let the script come up with null
    // references.
    void BuildController() {
        GameObject& hand = world.CreateObject("Hand");
        hand.AddComponent<engine::SpriteRenderer>().enabled = false;
        GameObject& next = world.CreateObject("NextButton");
        GameObject& home = world.CreateObject("HomeButton");
        GameObject& order = world.CreateObject("ShapeOrder");
        order.AddComponent<engine::Text>();
        GameObject& effect = world.CreateObject("WinEffect");
        auto& particles = effect.AddComponent<engine::ParticleEffect>();
        GameObject& shapes = world.CreateObject("Shapes");
        GameObject& sounds = world.CreateObject("AudioSources");
        // Same pattern as for the catalogue: two AudioSource components go on first, then the
        // script, and the object is switched on when all three are present.
        sounds.SetActive(false);
        sounds.AddComponent<engine::AudioSource>();
        sounds.AddComponent<engine::AudioSource>();
        sounds.AddComponent<AudioSources>();
        sounds.SetActive(true);

        GameObject& holder = world.CreateObject("GameManager");
        holder.SetActive(false);
        gm = &holder.AddComponent<GameManager>();
        gm->hand = &hand;
        gm->NextButtonToSet = &next;
        gm->HomeButtonToSet = &home;
        gm->shapeOrder = order.GetComponent<engine::Text>();
        gm->winEffect = &particles;
        gm->shapeParent = &shapes;
        holder.SetActive(true);
    }

    // Input takes screen positions while the models are mapped to world ones, so every press, move
    // and release goes through this conversion, on the z = 0 plane.
    Vec2 Screen(Vec2 p) const { return world.MainCamera()->WorldToScreen({p.x, p.y, 0}); }

    GameManager* gm = nullptr;
    Shape* shape = nullptr;
    shapegen::ShapeLayout layout;
};

class TraceTest : public TracingScreen, public ::testing::WithParamInterface<Trace> {
  protected:
    void SetUp() override {
        TracingScreen::SetUp();
        Open(GetParam().shape);
    }

    // The stroke's model sampled start to end, the finger swaying across it.
    // The screen fits every shape to the same box, so a shape shorter than the
    // capitals (a small letter) is shown larger and the same sway of the
    // finger is a smaller share of its model.
    std::vector<Vec2> Finger(const shapegen::Stroke& s, int n) const {
        // These bounds cover the whole shape, not the one stroke, so every stroke of a shape sways
        // by the same amount.
        const shapegen::Bounds b = shapegen::BoundsOf(Model(GetParam().shape));
        const double shown = std::min(Models().height, b.maxY - b.minY);
        const double sway = GetParam().wobble * kStrayShare * shown;
        std::vector<Vec2> points;
        // The loop includes n, giving n + 1 points: index 0 is the stroke's start and index n its
        // end. The test's loop up to n relies on that.
        for (int i = 0; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            shapegen::Point p = s.At(t);
            // A stroke without length has no direction, and the normal below would divide by a
            // zero len.
            if (sway > 0 && s.Length() > 0) {
                // The direction is taken from two points 0.01 either side of t, clamped to the
                // stroke's ends, where it becomes one-sided. Turning it by 90 degrees gives the
                // normal: a stroke running right, (1, 0), sways along (0, 1).
                const shapegen::Point a = s.At(std::max(0.0, t - 0.01));
                const shapegen::Point b = s.At(std::min(1.0, t + 0.01));
                const double len = shapegen::Distance(a, b);
                const shapegen::Point normal{-(b.y - a.y) / len, (b.x - a.x) / len};
                // The sine is 0 at t = 0, so the press lands exactly on the start even with
                // wobble. Over the stroke 19 radians make about three full swings, first to one
                // side and then to the other.
                p = p + normal * (sway * std::sin(t * 19));
            }
            points.push_back(ToWorld(shape->gameObject(), layout, p));
        }
        return points;
    }
};

class OrderTest : public TracingScreen, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        TracingScreen::SetUp();
        Open(GetParam());
    }
};

TEST_P(TraceTest, EveryStrokeTracedInOrderCompletesAndSoDoesTheShape) {
    const auto& strokes = Model(GetParam().shape).strokes;
    // The loop indexes paths by stroke number, so a differing count has to stop the test here.
    ASSERT_EQ(shape->paths.size(), strokes.size());
    const bool exact = GetParam().wobble == 0;
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        Path& path = *shape->paths[k];
        EXPECT_EQ(shape->GetCurrentPathIndex(), static_cast<int>(k));

        const shapegen::Stroke& s = strokes[k];
        // At least 30 samples, and one for every 4 degrees of a longer arc: a 90 degree arc gives
        // 23 and is raised to 30, a full circle gives 90. Coarser steps would cut across the
        // curve.
        const int n = s.kind == shapegen::StrokeKind::Arc
                          ? std::max(30, static_cast<int>(std::ceil(s.sweepDegrees / 4)))
                          : 30;
        const std::vector<Vec2> finger = Finger(s, n);
        world.input().PointerDown(Screen(finger[0]));
        Step();
        if (s.kind == shapegen::StrokeKind::Dot) {
            // A dot is done by the press on it.
            ASSERT_TRUE(path.completed) << "the press on the dot did not complete it";
            world.input().PointerUp(Screen(finger[0]));
            Step();
            Step(60);
            EXPECT_GE(path.FillImage()->FillAmount(), 1) << "the dot's image did not fill up";
            continue;
        }
        // The controller must now hold this very path; the moves below count only for a stroke
        // that has been picked up.
        ASSERT_EQ(gm->path.TryGet(), &path) << "the press on the start did not start the stroke";

        int doneAt = -1;
        for (int i = 1; i <= n && doneAt < 0; ++i) {
            // Checked apart from the controller, so a sample that misses the colliders is reported
            // as such and not as a stroke given up.
            ASSERT_TRUE(engine::Physics2D::Raycast(world, finger[static_cast<size_t>(i)]))
                << "off every collider at sample " << i;
            world.input().PointerMove(Screen(finger[static_cast<size_t>(i)]));
            Step();
            // Completion is looked at first, because a finished stroke is no longer required to be
            // the one the controller holds.
            if (path.completed)
                doneAt = i;
            else
                ASSERT_EQ(gm->path.TryGet(), &path) << "the stroke was given up at sample " << i;
        }
        ASSERT_GE(doneAt, 0) << "the stroke did not complete; fill " << gm->fillAmount;
        EXPECT_GE(gm->fillAmount, path.completeOffset);
        if (exact) {
            // Completed where its share of the stroke has been travelled, not before.
            const double t = static_cast<double>(doneAt) / n;
            // Completion shows only at samples, so it may come up to one sample late. With a
            // fraction of 0.9 and n = 30 the window is 0.89 to about 0.943, which admits samples
            // 27 and 28. A swaying finger is not held to this.
            EXPECT_GE(t, shapegen::LayoutSettings{}.completeFraction - 0.01);
            EXPECT_LE(t, shapegen::LayoutSettings{}.completeFraction + 1.0 / n + 0.01);
        }
        world.input().PointerUp(Screen(finger[static_cast<size_t>(doneAt)]));
        Step();
        // The stroke completes at its threshold with the image not necessarily full; these steps
        // give the fill time to reach 1 before the next stroke begins.
        Step(60);
        EXPECT_GE(path.FillImage()->FillAmount(), 1) << "the stroke's image did not fill up";
    }
    EXPECT_TRUE(shape->completed);
    EXPECT_EQ(shape->GetCurrentPathIndex(), -1);
}

TEST_P(OrderTest, ALaterStrokeCannotBeStartedFirst) {
    const auto& strokes = Model(GetParam()).strokes;
    // Starts at the second stroke. For a shape with a single stroke the loop does nothing and just
    // the final index check remains.
    for (size_t k = 1; k < strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        const Vec2 start = ToWorld(shape->gameObject(), layout, strokes[k].Start());
        world.input().PointerDown(Screen(start));
        Step();
        // Compares with stroke k and not with null: where two strokes share a start, the press may
        // rightly pick up the first one.
        EXPECT_NE(gm->path.TryGet(), shape->paths[k].TryGet());
        world.input().PointerUp(Screen(start));
        Step();
    }
    EXPECT_EQ(shape->GetCurrentPathIndex(), 0);
}

std::vector<Trace> Traces() {
    std::vector<Trace> traces;
    for (const std::string& name : ExpectedNames()) {
        traces.push_back({name, 0});
        // 0.95 keeps the sway just inside the full allowance of 1, so the swaying finger must
        // still complete every stroke.
        traces.push_back({name, 0.95});
    }
    return traces;
}

INSTANTIATE_TEST_SUITE_P(AllShapes, TraceTest, ::testing::ValuesIn(Traces()), TraceName);
INSTANTIATE_TEST_SUITE_P(AllShapes, OrderTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
