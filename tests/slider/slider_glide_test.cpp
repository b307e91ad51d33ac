// Gliding: Init reaches its group in one step, later moves glide at lerpSpeed
// and end within 5 units; drags suspend the glide; the target centres the
// group by where it actually sits; registration of the slider.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "tests/slider/slider_scene.h"

using slidertest::SliderFixture;
using slidertest::SliderOptions;

namespace {

using SliderGlide = SliderFixture;

TEST_F(SliderGlide, TheFirstGlideAfterInitArrivesInOneFrame) {
    Build();
    slider->currentGroupIndex = 2;
    slider->Init();
    EXPECT_FLOAT_EQ(slider->tempLerpSpeed, 256.0f);
    EXPECT_TRUE(slider->isLerping);
    Step();
    EXPECT_NEAR(ContentX(), CentredX(2), 0.5f);
    EXPECT_FALSE(slider->isLerping);
}

TEST_F(SliderGlide, LaterGlidesUseLerpSpeedAndStopWithinFiveUnits) {
    Build();
    slider->Init();
    Step();
    slider->NextGroup();
    EXPECT_FLOAT_EQ(slider->tempLerpSpeed, 8.0f);

    const float start = ContentX();
    const float target = CentredX(1);
    Step();
    // One step covers lerpSpeed x frame time of the remaining way.
    const float expected = start + (target - start) * 8.0f * dt;
    EXPECT_NEAR(ContentX(), expected, 0.5f);
    EXPECT_TRUE(slider->isLerping);

    float previousDistance = std::fabs(ContentX() - target);
    while (slider->isLerping) {
        Step();
        const float distance = std::fabs(ContentX() - target);
        ASSERT_LT(distance, previousDistance);
        previousDistance = distance;
        ASSERT_LT(world.time().frameCount, 1000u);
    }
    EXPECT_LE(previousDistance, 5.0f);
    // It stopped short of its last step: more than half a unit away was left.
    EXPECT_GT(previousDistance, 0.5f);
    const float settled = ContentX();
    Step(10);
    EXPECT_FLOAT_EQ(ContentX(), settled);
}

TEST_F(SliderGlide, AGroupShorterThanTheViewStillEndsItsGlide) {
    Build();
    // Cells 80% of the view's height sit at the top of the content, so the
    // group's centre is not at the content's middle.
    slider->groupHeightRatio = 0.8f;
    slider->Init();
    slider->NextGroup();
    StepUntilSettled(600);
    EXPECT_FALSE(slider->isLerping);
    EXPECT_NEAR(ContentX(), CentredX(1), 5.0f);
    EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 0.0f);
}

TEST_F(SliderGlide, AnEndlessSpeedBeforeAnyTimePassedLeavesTheContentInPlace) {
    Build();
    slider->lerpSpeed = std::numeric_limits<float>::infinity();
    slider->Init();
    slider->NextGroup();
    // No frame has run, so no time has passed and the glide makes no way.
    slider->SnapToGroup();
    ASSERT_FALSE(std::isnan(ContentX()));
    EXPECT_FLOAT_EQ(ContentX(), CentredX(0));
    Step();
    EXPECT_NEAR(ContentX(), CentredX(1), 0.5f);
    EXPECT_FALSE(slider->isLerping);
}

TEST_F(SliderGlide, ADragSuspendsTheGlideUntilAGroupIsChosen) {
    Build();
    slider->Init();
    Step();
    slider->NextGroup();
    Step();
    const float halfway = ContentX();
    slider->OnDragBegin();
    EXPECT_FALSE(slider->isLerping);
    Step(5);
    EXPECT_FLOAT_EQ(ContentX(), halfway);
    slider->EnableLerping();
    Step();
    EXPECT_NE(ContentX(), halfway);
    slider->DisableLerping();
    EXPECT_FALSE(slider->isLerping);
}

TEST_F(SliderGlide, GroupsAreNumberedByNameNotByTheirPlaceInTheContent) {
    SliderOptions o;
    o.groupChildOrder = {1, 0, 2};  // Group-02 sits in the first cell
    Build(o);
    slider->Init();
    Step();
    EXPECT_EQ(slider->groups[0]->name(), "Group-01");
    EXPECT_EQ(slider->pointers[0]->name(), "Pointer-01");
    // Group-01 is in the second cell, so centring it scrolls one cell.
    EXPECT_NEAR(ContentX(), CentredX(1), 0.5f);
    slider->NextGroup();
    StepUntilSettled();
    EXPECT_NEAR(ContentX(), CentredX(0), 5.0f);
}

TEST_F(SliderGlide, AnIndexBeyondTheGroupsOpensTheLastGroup) {
    Build();
    slider->currentGroupIndex = 7;
    slider->Init();
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_EQ(Label(), "3/3");
    EXPECT_NEAR(ContentX(), CentredX(2), 0.5f);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SliderGlide, WithoutGroupsInitWarnsOnceAndTheOperationsDoNothing) {
    SliderOptions o;
    o.groupCount = 0;
    Build(o);
    slider->Init();
    EXPECT_EQ(LogCount("No groups found"), 1);
    slider->NextGroup();
    slider->PreviousGroup();
    slider->OnDragEnd();
    slider->GoToCurrentGroup();
    Press(engine::Key::Right);
    Step(3);
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(Label(), "");
    EXPECT_EQ(LogCount("No groups found"), 1);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SliderGlide, BeforeInitTheSliderIgnoresKeysAndButtons) {
    Build();
    Press(engine::Key::Right);
    Step();
    slider->NextGroup();
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(ErrorCount(), 0);
}

using SliderInstance = SliderFixture;

TEST_F(SliderInstance, TheFirstSliderRegistersAndASuccessorTakesOverOnceItIsGone) {
    Build();
    EXPECT_EQ(ScrollSlider::instance.TryGet(), slider);
    auto& second = world.CreateObject("Second");
    auto& secondSlider = second.AddComponent<ScrollSlider>();
    EXPECT_EQ(ScrollSlider::instance.TryGet(), slider);

    world.Destroy(*sliderObject);
    Step();
    EXPECT_TRUE(ScrollSlider::instance.IsEmpty());
    auto& third = world.CreateObject("Third");
    auto& thirdSlider = third.AddComponent<ScrollSlider>();
    EXPECT_EQ(ScrollSlider::instance.TryGet(), &thirdSlider);
    EXPECT_NE(ScrollSlider::instance.TryGet(), &secondSlider);
}

TEST_F(SliderInstance, ASliderOfAnEarlierWorldIsNotMistakenForAnything) {
    {
        engine::World earlier;
        auto& o = earlier.CreateObject("Slider");
        o.AddComponent<ScrollSlider>();
        ASSERT_FALSE(ScrollSlider::instance.IsEmpty());
    }
    EXPECT_TRUE(ScrollSlider::instance.IsEmpty());
    Build();
    EXPECT_EQ(ScrollSlider::instance.TryGet(), slider);
}

TEST_F(SliderInstance, InitIsReachableByName) {
    Build();
    ASSERT_TRUE(slider->CallOperation("Init"));
    EXPECT_EQ(slider->groups.size(), 3u);
    for (const char* op :
         {"NextGroup", "PreviousGroup", "OnDragBegin", "OnDragEnd", "GoToCurrentGroup",
          "SnapToGroup", "CalcualteGroupAnchoredPosition", "EnableCurrentPointer",
          "DisableCurrentPointer", "EnableNextButton", "DisableNextButton", "EnablePreviousButton",
          "DisablePreviousButton", "EnableLerping", "DisableLerping"})
        EXPECT_TRUE(slider->HasOperation(op)) << op;
}

}  // namespace
