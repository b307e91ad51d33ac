// The animators of a live shape: the guiding hand shows the current stroke
// from its start to its end when the shape's script asks for it, the shape
// pulses once completed, and the marked stroke's badges pulse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "tests/shapes/shape_kit.h"
#include "tracing/shape.h"
#include "tracing_base/common_util.h"

namespace shapes_test {
namespace {

using engine::GameObject;

// Where along the stroke, between from and to (0..1), the model point lies
// nearest, and how far off it is. The window tells a closed circle's start
// from its end.
struct Along {
    double t = 0;
    double off = 0;
};
Along Locate(const shapegen::Stroke& s, shapegen::Point p, double from, double to) {
    Along best{0, std::numeric_limits<double>::max()};
    constexpr int kSamples = 1000;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = from + (to - from) * i / kSamples;
        const double d = shapegen::Distance(s.At(t), p);
        if (d < best.off) best = {t, d};
    }
    return best;
}

class HandTest : public ShapeWorld, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        ShapeWorld::SetUp();
        root = &Instantiate(GetParam());
        shape = root->GetComponent<Shape>();
        animator = root->GetComponent<engine::Animator>();
        hand = root->FindChild("TracingHand");
        layout = Layout(GetParam());
        ASSERT_NE(hand, nullptr);
    }
    // The hand's place in model units.
    shapegen::Point HandInModel() const {
        const engine::Vec3 local = root->InverseTransformPoint(hand->position());
        return layout.origin + shapegen::Point{local.x, local.y} * (1 / layout.scale);
    }
    // Follows the hand through one pass over the stroke: it starts at the
    // stroke's start, stays on the stroke and moves only forward to its end.
    void ExpectOnePassAlong(const shapegen::Stroke& s) {
        if (s.kind == shapegen::StrokeKind::Dot) {
            // A dot has no way to go: the hand points at it for a while.
            for (int frame = 0; frame < 20; ++frame) {
                ASSERT_TRUE(hand->activeInHierarchy()) << "hidden at frame " << frame;
                ASSERT_LT(shapegen::Distance(HandInModel(), s.centre), 0.01)
                    << "off the dot at frame " << frame;
                Step();
            }
            return;
        }
        double reached = -1;
        for (int frame = 0; frame < 400 && reached < 0.99; ++frame) {
            ASSERT_TRUE(hand->activeInHierarchy()) << "hidden at frame " << frame;
            // A frame moves the hand a small part of the stroke at most.
            const Along at = reached < 0 ? Locate(s, HandInModel(), 0, 0.5)
                                         : Locate(s, HandInModel(), std::max(0.0, reached - 0.1),
                                                  std::min(1.0, reached + 0.2));
            ASSERT_LT(at.off, 0.01) << "off the stroke at frame " << frame;
            if (reached < 0) {
                EXPECT_LT(at.t, 0.01) << "not at the start";
            }
            EXPECT_GE(at.t, reached - 1e-3) << "moving backwards at frame " << frame;
            reached = std::max(reached, at.t);
            Step();
        }
        EXPECT_GE(reached, 0.99) << "never reached the stroke's end";
    }

    GameObject* root = nullptr;
    Shape* shape = nullptr;
    engine::Animator* animator = nullptr;
    GameObject* hand = nullptr;
    shapegen::ShapeLayout layout;
};

TEST_P(HandTest, ShowsEachStrokeFromItsStartToItsEndThenHides) {
    const auto& strokes = Model(GetParam()).strokes;
    // The shape's first frame asks for the hand after 0.2 s.
    Step();
    EXPECT_FALSE(hand->activeInHierarchy());
    StepUntil(world.time().time + 0.25);
    for (size_t k = 0; k < strokes.size(); ++k) {
        SCOPED_TRACE("stroke " + std::to_string(k + 1));
        if (k > 0) {
            // As on the screen: the press on the stroke's start stops its hand.
            shape->DisableTracingHand();
            shape->paths[k - 1]->completed = true;
            shape->EnableTracingHand();
            Step();
        }
        EXPECT_EQ(animator->CurrentStateName(), shape->HandName(*shape->paths[k]));
        ExpectOnePassAlong(strokes[k]);
        StepUntil(world.time().time + 10);
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
        EXPECT_FALSE(hand->activeInHierarchy());
    }
}

TEST_P(HandTest, StoppingTheHandHidesItAtOnce) {
    Step();
    StepUntil(world.time().time + 0.5);  // the hand is out over the first stroke
    ASSERT_TRUE(hand->activeInHierarchy());
    shape->DisableTracingHand();  // the child pressed on the start
    Step(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(hand->activeInHierarchy());
}

TEST_P(HandTest, TheCompletedShapePulsesOnceWithoutTheHand) {
    Step();
    StepUntil(world.time().time + 0.5);  // the hand is out
    animator->SetTrigger("Completed");
    Step();
    EXPECT_EQ(animator->CurrentStateName(), "Completed");
    EXPECT_FALSE(hand->activeInHierarchy());
    GameObject* paths = root->FindChild("Paths");
    GameObject* guide = root->FindChild("Guide");
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        largest = std::max(largest, paths->localScale().x);
        EXPECT_EQ(paths->localScale().x, guide->localScale().x);
        Step();
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(paths->localScale().x, 1);
    EXPECT_FLOAT_EQ(paths->localScale().y, 1);
}

TEST_P(HandTest, OnlyTheMarkedStrokesBadgesPulse) {
    const size_t count = shape->paths.size();
    for (size_t marked = 0; marked < count; ++marked) {
        shape->ShowPathNumbers(static_cast<int>(marked));
        Step(2);
        for (size_t k = 0; k < count; ++k) {
            GameObject* numbers = shape->paths[k]->gameObject().FindChild("Numbers");
            for (GameObject* badge : CommonUtil::FindChildrenByTag(numbers, "Number"))
                EXPECT_EQ(badge->GetComponent<engine::Animator>()->CurrentStateName(),
                          k == marked ? "Selected" : "Idle")
                    << "stroke " << k + 1 << " with stroke " << marked + 1 << " marked";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllShapes, HandTest, ::testing::ValuesIn(ExpectedNames()),
                         [](const auto& info) { return ParamName(info.param); });

}  // namespace
}  // namespace shapes_test
