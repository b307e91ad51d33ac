// Releasing a drag: fast swipes flip one group, slow drags snap to the group
// nearest the slider's centre; both through OnDragEnd and through a real
// pointer drag on the scroll view with its drag events bound by name.
#include <gtest/gtest.h>

#include "album/group.h"
#include "tests/slider/slider_scene.h"

using slidertest::SliderFixture;
using slidertest::SliderOptions;

namespace {

struct ReleaseCase {
    const char* name;
    int start;
    float contentOffset;  // from the start group's centred position, at release
    float velocity;
    int expected;
};

class SliderRelease : public SliderFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SliderRelease, PicksTheGroupByVelocityThenByNearness) {
    const ReleaseCase& c = GetParam();
    SliderOptions o;
    o.groupCount = 4;
    Build(o);
    slider->loop = false;
    slider->currentGroupIndex = c.start;
    slider->Init();
    Step();

    slider->OnDragBegin();
    engine::SetAnchoredPosition(*content, {CentredX(c.start) + c.contentOffset, 0});
    view->velocity = {c.velocity, 0};
    slider->OnDragEnd();
    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    EXPECT_EQ(view->velocity.x, 0.0f) << "the inertia is stopped";
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(c.expected), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SliderRelease,
    ::testing::Values(ReleaseCase{"FastLeftFlipsToNext", 1, -100, -400, 2},
                      ReleaseCase{"FastRightFlipsToPrevious", 1, 100, 400, 0},
                      ReleaseCase{"FastLeftFlipsEvenWhenBarelyMoved", 0, -10, -351, 1},
                      // Slow: nearest wins, whichever way the finger was going.
                      ReleaseCase{"SlowShortDragSnapsBack", 1, -300, -300, 1},
                      ReleaseCase{"SlowLongDragSnapsToNext", 1, -800, -300, 2},
                      ReleaseCase{"SlowLongDragRightSnapsToPrevious", 2, 900, 300, 1},
                      ReleaseCase{"AtTheLimitIsStillSlow", 1, -200, -350, 1},
                      ReleaseCase{"PastTheLastGroupSnapsToIt", 3, -900, 0, 3},
                      ReleaseCase{"FastPastTheLastWithoutLoopStays", 3, -50, -2000, 3}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(SliderRelease, ATieBetweenTwoGroupsGoesToTheEarlierOne) {
    Build();
    slider->Init();
    Step();
    // Halfway between the centres of groups 0 and 1.
    engine::SetAnchoredPosition(*content, {-650, 0});
    view->velocity = {0, 0};
    slider->OnDragEnd();
    EXPECT_EQ(slider->currentGroupIndex, 0);
}

TEST_F(SliderRelease, SnapsToTheGroupUnderTheCentreEvenIfItsIndexFieldDisagrees) {
    Build();
    // A hand-made group numbered wrongly: its place among the groups counts.
    GroupObject(1).GetComponent<Group>()->Index = 9;
    slider->Init();
    Step();
    engine::SetAnchoredPosition(*content, {CentredX(1) + 50, 0});
    slider->OnDragEnd();
    EXPECT_EQ(slider->currentGroupIndex, 1);
    EXPECT_EQ(Label(), "2/3");
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(1), 5.0f);
}

// Drags through the scroll view itself, its drag events bound to the slider
// by operation name as a scene file would.
class SliderPointerDrag : public SliderFixture {
  protected:
    void SetUp() override {
        Build();
        view->onBeginDrag.push_back({sliderObject, "ScrollSlider", "OnDragBegin", {}});
        view->onEndDrag.push_back({sliderObject, "ScrollSlider", "OnDragEnd", {}});
        slider->loop = false;
        slider->currentGroupIndex = 1;
        slider->Init();
        Step(2);
    }
    // Drags from the screen centre by dx in steps of stepX per frame, then releases.
    void Drag(float dx, float stepX) {
        const float cx = world.ScreenWidth() * 0.5f;
        const float cy = world.ScreenHeight() * 0.5f;
        PointerDown(cx, cy);
        Step();
        float moved = 0;
        while (std::abs(moved) < std::abs(dx)) {
            moved += stepX;
            PointerMove(cx + moved, cy);
            Step();
        }
        PointerUp(cx + moved, cy);
        Step();
    }
};

TEST_F(SliderPointerDrag, AFastSwipeLeftFlipsToTheNextGroup) {
    Drag(-200, -40);
    EXPECT_EQ(slider->currentGroupIndex, 2);
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(2), 5.0f);
}

TEST_F(SliderPointerDrag, AFastSwipeRightFlipsToThePreviousGroup) {
    Drag(200, 40);
    EXPECT_EQ(slider->currentGroupIndex, 0);
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(0), 5.0f);
}

TEST_F(SliderPointerDrag, ASlowShortDragSnapsBack) {
    Drag(-300, -2);
    EXPECT_EQ(slider->currentGroupIndex, 1);
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(1), 5.0f);
}

TEST_F(SliderPointerDrag, ASlowLongDragSnapsToTheGroupItReached) {
    Drag(-900, -3);
    EXPECT_EQ(slider->currentGroupIndex, 2);
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(2), 5.0f);
}

TEST_F(SliderPointerDrag, WhileDraggingTheContentFollowsTheFingerNotTheGlide) {
    const float cx = world.ScreenWidth() * 0.5f;
    const float cy = world.ScreenHeight() * 0.5f;
    const float before = ContentX();
    PointerDown(cx, cy);
    Step();
    for (int i = 1; i <= 10; ++i) {
        PointerMove(cx - 10.0f * i, cy);
        Step();
    }
    EXPECT_FALSE(slider->isLerping);
    EXPECT_LT(ContentX(), before - 50);
    PointerUp(cx - 100, cy);
    Step();
}

}  // namespace
