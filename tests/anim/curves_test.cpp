// Clip curves: transform values, active flags and image colour on the
// animated object and on objects below it.
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "tests/anim/anim_fixture.h"

using engine::AnimationCurve;
using engine::Animator;
using engine::Interpolation;

namespace {

// Two keys share the time 1.5, which makes a jump from 4 to 10. At exactly 1.5 the later key wins
// in both modes. At time 2, linear is halfway from 10 to 0 and gives 5, while constant still holds
// 10. Before the first key the result is 2, and after the last it is 0.
TEST(AnimationCurve, LinearAndConstantBetweenKeysHoldOutsideThemAndJumpAtEqualTimes) {
    AnimationCurve c;
    c.keys = {{0.5f, 2}, {1.5f, 4}, {1.5f, 10}, {2.5f, 0}};
    struct Case {
        float t, linear, constant;
    };
    const Case cases[] = {{0, 2, 2},  {0.5f, 2, 2}, {1.0f, 3, 2}, {1.5f, 10, 10},
                          {2, 5, 10}, {2.5f, 0, 0}, {9.0f, 0, 0}};
    for (const Case& k : cases) {
        c.interpolation = Interpolation::Linear;
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.linear) << "linear at " << k.t;
        c.interpolation = Interpolation::Constant;
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.constant) << "constant at " << k.t;
    }
}

class CurvesTest : public animtest::AnimFixture {};

// The checks build on each other, as the clip time adds up over the three Step calls: 0.25, then
// 0.75, then 1.75, which is past the end.
TEST_F(CurvesTest, PositionScaleAndRotationFollowTheClip) {
    Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": {"length": 1, "curves": [
        {"property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
        {"property": "localScale.x", "interpolation": "constant", "keys": [[0, 1], [0.5, 3]]},
        {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 90]]},
        {"path": "Hand", "property": "localPosition.x", "keys": [[0, -1], [1, 1]]}]}}]})");
    engine::GameObject& hero = *a.Owner();
    // Created after the Animator but before the first step, so the path "Hand" can be found when
    // the curves are applied.
    engine::GameObject& hand = world.CreateObject("Hand", &hero);
    // Non-zero x and z show that the curve on y writes just its own axis and does not reset the
    // others.
    hero.SetLocalPosition({7, 0, 5});
    Step(FramesTo(0.25));
    EXPECT_FLOAT_EQ(hero.localPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(hero.localPosition().x, 7) << "axes without a curve are left alone";
    EXPECT_FLOAT_EQ(hero.localPosition().z, 5);
    EXPECT_FLOAT_EQ(hero.localScale().x, 1);
    // A quarter of the way from -1 to 1: -1 + 2 * 0.25 = -0.5.
    EXPECT_FLOAT_EQ(hand.localPosition().x, -0.5f);
    Step(FramesTo(0.5));
    // A constant curve keeps 1 until its key at 0.5 and then jumps to 3, with no values between.
    EXPECT_FLOAT_EQ(hero.localScale().x, 3);
    EXPECT_FLOAT_EQ(hero.local().localEulerAngles.z, 67.5f);
    Step(FramesTo(1));
    EXPECT_FLOAT_EQ(hero.localPosition().y, 2) << "a clip that does not loop holds its last pose";
    EXPECT_FLOAT_EQ(hand.localPosition().x, 1);
}

// The curves see the time wrapped into the clip, 1.25 becoming 0.25, so the scale is 4 * 0.25 = 1.
// NormalizedTime is not wrapped and goes on counting loops.
TEST_F(CurvesTest, LoopingClipWrapsItsCurves) {
    Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": {"length": 1, "loop": true,
        "curves": [{"property": "localScale.y", "keys": [[0, 0], [1, 4]]}]}}]})");
    Step(FramesTo(1.25));
    EXPECT_FLOAT_EQ(a.Owner()->localScale().y, 1);
    EXPECT_DOUBLE_EQ(a.NormalizedTime(), 1.25);
}

// Keys for active may be numbers or booleans. Star has no interpolation given and Cloud asks for
// linear, yet both have to act as steps.
TEST_F(CurvesTest, ActiveCurveSwitchesChildrenAsAStep) {
    Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": {"length": 1, "curves": [
        {"path": "Star", "property": "active", "keys": [[0, 0], [0.5, 1]]},
        {"path": "Cloud", "property": "active", "interpolation": "linear", "keys": [[0, true], [1, false]]}]}}]})");
    engine::GameObject& star = world.CreateObject("Star", a.Owner());
    engine::GameObject& cloud = world.CreateObject("Cloud", a.Owner());
    Step();
    EXPECT_FALSE(star.activeSelf());
    EXPECT_TRUE(cloud.activeSelf());
    // Together with the step before, this stops one frame short of 0.5, so the next single step is
    // the one that reaches Star's key.
    Step(FramesTo(0.5) - 2);
    EXPECT_FALSE(star.activeSelf());
    Step();
    EXPECT_TRUE(star.activeSelf());
    Step(FramesTo(0.45));
    EXPECT_TRUE(cloud.activeSelf()) << "active never interpolates, even when the file says linear";
    Step(FramesTo(0.05));
    EXPECT_FALSE(cloud.activeSelf());
}

// Once the clip hides its own object, the animator no longer runs. When the object is shown again,
// playback must restart: staying at the end pose would write active 0 again and hide it at once.
TEST_F(CurvesTest, ClipThatSwitchesItsOwnObjectOffStopsItsAnimator) {
    Animator& a =
        Animated("hero", R"({"states": [{"name": "Hide", "clip": {"length": 0.5, "curves": [
        {"property": "active", "keys": [[0, 1], [0.5, 0]]},
        {"property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]}}]})");
    Step(FramesTo(1));
    EXPECT_FALSE(a.Owner()->activeSelf());
    a.Owner()->SetActive(true);
    Step();
    EXPECT_TRUE(a.Owner()->activeSelf()) << "shown again, it plays from the start";
    // The curve climbs 1 in half a second, or 2 per second, so one frame after the restart it
    // stands at 2 * dt.
    EXPECT_FLOAT_EQ(a.Owner()->localPosition().x, 2 * dt);
}

TEST_F(CurvesTest, ImageColourChannelsAndFillAreAnimated) {
    Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": {"length": 1, "curves": [
        {"path": "Glow", "property": "Image.color.a", "keys": [[0, 0], [1, 1]]},
        {"path": "Glow", "property": "Image.color.g", "keys": [[0, 0.5]]},
        {"path": "Glow", "property": "Image.fillAmount", "keys": [[0, 0], [1, 2]]}]}}]})");
    engine::GameObject& glow = world.CreateObject("Glow", a.Owner());
    auto& image = glow.AddComponent<engine::Image>();
    // Green starts at 1 so that the 0.5 from its single key is visible as a change, and red has no
    // curve and must keep its 0.25.
    image.color = {0.25f, 1, 1, 1};
    Step(FramesTo(0.25));
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    Step(FramesTo(0.5));
    EXPECT_FLOAT_EQ(image.color.a, 0.75f);
    EXPECT_FLOAT_EQ(image.color.g, 0.5f);
    EXPECT_FLOAT_EQ(image.color.r, 0.25f);
    // At 0.75 seconds the curve itself gives 1.5.
    EXPECT_FLOAT_EQ(image.FillAmount(), 1) << "the image keeps its own 0..1 limit";
}

// One curve names a child that does not exist and one a component the object lacks. Five frames
// must give one message for each, not five, and must not hold up the valid curve listed after
// them.
TEST_F(CurvesTest, MissingTargetsAreLoggedOnceAndTheRestStillApplies) {
    Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": {"length": 1, "curves": [
        {"path": "Gone", "property": "localPosition.x", "keys": [[0, 1]]},
        {"property": "Image.color.a", "keys": [[0, 1]]},
        {"property": "localPosition.y", "keys": [[0, 3]]}]}}]})");
    Step(5);
    EXPECT_FLOAT_EQ(a.Owner()->localPosition().y, 3);
    EXPECT_EQ(LogCount("'Gone', which is not there"), 1);
    EXPECT_EQ(LogCount("has nothing for 'Image.color.a'"), 1);
}

}  // namespace
