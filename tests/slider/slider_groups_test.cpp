// Moving between groups: next/previous with and without looping, the buttons
// and label that follow, near-group population, pointer lighting, the
// group-change message and the arrow keys.
#include <gtest/gtest.h>

#include "tests/slider/slider_scene.h"

using slidertest::SliderFixture;
using slidertest::SliderOptions;

namespace {

enum class Move { Next, Previous };

// Expected outcome of one move. `start` has to be a valid index, since Init pulls a larger one
// back to the last group. `label` counts from one, so index 2 of 3 groups reads "3/3".
struct MoveCase {
    const char* name;
    int groups;
    bool loop;
    int start;
    Move move;
    int expected;
    const char* label;
};

class SliderMoves : public SliderFixture, public ::testing::WithParamInterface<MoveCase> {};

// The Step after Init uses up the one-frame glide to the start group, so what is settled and
// measured afterwards comes from the move alone.
TEST_P(SliderMoves, LandsOnTheExpectedGroupAndShowsIt) {
    const MoveCase& c = GetParam();
    SliderOptions o;
    o.groupCount = c.groups;
    Build(o);
    slider->loop = c.loop;
    slider->currentGroupIndex = c.start;
    slider->Init();
    Step();
    // Stops the case if Init changed the start index; the wrap and stay-put cases would otherwise
    // be checked from the wrong group.
    ASSERT_EQ(slider->currentGroupIndex, c.start);

    if (c.move == Move::Next)
        slider->NextGroup();
    else
        slider->PreviousGroup();
    // This also returns when its frame limit runs out, so the position check below is what catches
    // a glide that never arrives.
    StepUntilSettled();

    EXPECT_EQ(slider->currentGroupIndex, c.expected);
    EXPECT_EQ(Label(), c.label);
    // Glides may end up to 5 units short of the target, hence the tolerance.
    EXPECT_NEAR(ContentX(), CentredX(c.expected), 5.0f);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces and punctuation. The single-group case wraps from 0 straight back to 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SliderMoves,
    ::testing::Values(MoveCase{"NextWrapsToFirst", 3, true, 2, Move::Next, 0, "1/3"},
                      MoveCase{"NextStaysAtLastWithoutLoop", 3, false, 2, Move::Next, 2, "3/3"},
                      MoveCase{"PreviousWrapsToLast", 3, true, 0, Move::Previous, 2, "3/3"},
                      MoveCase{"PreviousStaysAtFirstWithoutLoop", 3, false, 0, Move::Previous, 0,
                               "1/3"},
                      MoveCase{"NextSteps", 3, false, 0, Move::Next, 1, "2/3"},
                      MoveCase{"PreviousSteps", 5, true, 3, Move::Previous, 2, "3/5"},
                      MoveCase{"SingleGroupLoopsOntoItself", 1, true, 0, Move::Next, 0, "1/1"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Declared with TEST_F on a parameterised fixture, so there is no parameter here and GetParam must
// not be called. The index cannot advance past 2, yet the call still has to start a glide back to
// the centre.
TEST_F(SliderMoves, NextAtTheLastGroupWithoutLoopRecentresAfterADrag) {
    Build();
    slider->loop = false;
    slider->currentGroupIndex = 2;
    slider->Init();
    Step();
    ASSERT_NEAR(ContentX(), CentredX(2), 5.0f);

    // A drag left the content between groups 1 and 2.
    slider->OnDragBegin();
    // With 1000-wide groups this is -2600 + 400 = -2200, between group 1 at -1300 and group 2 at
    // -2600. It also lies inside the scroll range of -2600 to 0, so the elastic edge does not pull
    // on it.
    engine::SetAnchoredPosition(*content, {CentredX(2) + 400, 0});
    Step();
    // Shows that OnDragBegin really suspended the glide; otherwise the recentring below could be
    // credited to NextGroup wrongly.
    ASSERT_NEAR(ContentX(), CentredX(2) + 400, 1.0f);

    slider->NextGroup();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    // Zero frames would mean that no glide was started, and one frame would look like the
    // immediate jump after Init.
    EXPECT_GT(StepUntilSettled(), 1);
    EXPECT_NEAR(ContentX(), CentredX(2), 5.0f);
}

// `previous` and `next` are the expected interactable flags. Looping is left as built, and other
// tests wrap around with that setting, so a button is expected to be off at its end even where the
// matching call would loop.
struct ButtonCase {
    int groups;
    int current;
    bool previous;
    bool next;
    const char* label;
};

class SliderButtons : public SliderFixture, public ::testing::WithParamInterface<ButtonCase> {};

// No frame is stepped: buttons and label must be right as soon as Init returns.
TEST_P(SliderButtons, AreInteractableOnlyWhereTheyLead) {
    const ButtonCase& c = GetParam();
    SliderOptions o;
    o.groupCount = c.groups;
    Build(o);
    // Start from the opposite of what is expected so a skipped update shows.
    next->GetComponent<engine::Button>()->interactable = !c.next;
    previous->GetComponent<engine::Button>()->interactable = !c.previous;
    slider->currentGroupIndex = c.current;
    slider->Init();
    EXPECT_EQ(PreviousInteractable(), c.previous);
    EXPECT_EQ(NextInteractable(), c.next);
    EXPECT_EQ(Label(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderButtons,
                         ::testing::Values(ButtonCase{1, 0, false, false, "1/1"},
                                           ButtonCase{3, 0, false, true, "1/3"},
                                           ButtonCase{3, 1, true, true, "2/3"},
                                           ButtonCase{3, 2, true, false, "3/3"},
                                           ButtonCase{2, 1, true, false, "2/2"}));

// The references are cleared before Init because both Init and the later move refresh the buttons
// and label. The move itself must still work without them.
TEST_F(SliderButtons, MissingButtonsAndLabelAreSkipped) {
    SliderOptions o;
    o.withLabel = false;
    Build(o);
    slider->nextButton = nullptr;
    slider->previousButton = nullptr;
    slider->Init();
    slider->NextGroup();
    StepUntilSettled();
    EXPECT_EQ(slider->currentGroupIndex, 1);
    EXPECT_EQ(ErrorCount(), 0);
}

// `populated` needs one entry per group, because the test indexes it by group number without a
// bounds check.
struct NearCase {
    int groups;
    int current;
    std::vector<bool> populated;
};

class SliderNearGroups : public SliderFixture, public ::testing::WithParamInterface<NearCase> {};

TEST_P(SliderNearGroups, OnlyTheCurrentGroupAndItsNeighboursHoldActiveTiles) {
    const NearCase& c = GetParam();
    SliderOptions o;
    o.groupCount = c.groups;
    o.tilesPerGroup = 3;
    Build(o);
    slider->Init();
    Step();
    // Walks to the group instead of setting the index, so groups filled on the way must be emptied
    // again. Reaching 2 of 5 fills group 0 at the start and has to clear it on the last move. No
    // frame runs in between, so the tiles must switch within the call.
    for (int i = 0; i < c.current; ++i) slider->NextGroup();
    ASSERT_EQ(slider->currentGroupIndex, c.current);
    for (int g = 0; g < c.groups; ++g)
        EXPECT_EQ(ActiveTiles(g), c.populated[g] ? 3 : 0) << "group " << g;
}

// Neighbours do not wrap: at group 4 of 5 only 3 and 4 are filled, and at group 0 only 0 and 1,
// although NextGroup can loop between the ends.
INSTANTIATE_TEST_SUITE_P(Table, SliderNearGroups,
                         ::testing::Values(NearCase{5, 2, {false, true, true, true, false}},
                                           NearCase{5, 0, {true, true, false, false, false}},
                                           NearCase{5, 4, {false, false, false, true, true}},
                                           NearCase{1, 0, {true}}));

// Uses the default of two tiles per group. The jump from 4 to 0 must refill 0 and 1 and clear 4,
// which was current a moment before, so updating only adjacent groups would not be enough.
TEST_F(SliderNearGroups, TilesComeBackWhenTheSliderReturns) {
    SliderOptions o;
    o.groupCount = 5;
    Build(o);
    slider->Init();
    for (int i = 0; i < 4; ++i) slider->NextGroup();
    ASSERT_EQ(ActiveTiles(0), 0);
    slider->NextGroup();  // loops to group 0
    EXPECT_EQ(slider->currentGroupIndex, 0);
    EXPECT_EQ(ActiveTiles(0), 2);
    EXPECT_EQ(ActiveTiles(1), 2);
    EXPECT_EQ(ActiveTiles(4), 0);
}

using SliderPointers = SliderFixture;

TEST_F(SliderPointers, TheCurrentPointerIsLitAndTheLeftOneDimmedKeepingItsColour) {
    Build();
    slider->Init();
    // Pointers sit in the row last to first; group 0's pointer is Pointer-01.
    EXPECT_EQ(PointerImage(0).sprite, litSprite);
    EXPECT_FLOAT_EQ(PointerImage(0).color.a, 1.0f);
    // A pointer that has not been current yet keeps the missing sprite it was built with; Init
    // does not dim the others.
    EXPECT_EQ(PointerImage(2).sprite, nullptr);

    slider->NextGroup();
    // A reference to the live component, so the checks read what NextGroup left there. Only alpha
    // may change; red, green and blue must stay as built.
    const engine::Image& left = PointerImage(0);
    EXPECT_EQ(left.sprite, unlitSprite);
    EXPECT_FLOAT_EQ(left.color.a, 0.3f);
    EXPECT_FLOAT_EQ(left.color.r, pointerColor.r);
    EXPECT_FLOAT_EQ(left.color.g, pointerColor.g);
    EXPECT_FLOAT_EQ(left.color.b, pointerColor.b);
    EXPECT_EQ(PointerImage(1).sprite, litSprite);
    EXPECT_FLOAT_EQ(PointerImage(1).color.a, 1.0f);
    EXPECT_FLOAT_EQ(PointerImage(1).color.r, pointerColor.r);
}

// Sets the index by hand after Init to get round its clamping: 3 is one past the last pointer and
// -1 is just before the first, so both bounds are tried.
TEST_F(SliderPointers, AnIndexOutsideThePointersTouchesNone) {
    Build();
    slider->Init();
    slider->currentGroupIndex = 3;
    slider->DisableCurrentPointer();
    slider->currentGroupIndex = -1;
    slider->DisableCurrentPointer();
    for (int g = 0; g < 3; ++g) EXPECT_NE(PointerImage(g).sprite, unlitSprite) << g;
}

TEST_F(SliderPointers, FewerPointersThanGroupsLeavesTheRestAlone) {
    Build();
    // Removed before Init, with a frame in between, so that Init meets two pointers for three
    // groups.
    world.Destroy(Find("Canvas/Pointers/Pointer-03"));
    Step();
    slider->Init();
    slider->PreviousGroup();  // loops to group 2, which has no pointer
    EXPECT_EQ(slider->currentGroupIndex, 2);
    // Leaving group 0 still dims its pointer; only the lighting of the missing third one is
    // skipped.
    EXPECT_EQ(PointerImage(0).sprite, unlitSprite);
    EXPECT_EQ(ErrorCount(), 0);
}

using SliderMessages = SliderFixture;

// The first 0 comes from Init itself. The third NextGroup wraps from 2 to 0, and PreviousGroup
// wraps back to 2.
TEST_F(SliderMessages, EachGroupChangeIsReportedWithTheNewIndex) {
    Build();
    slider->Init();
    slider->NextGroup();
    slider->NextGroup();
    slider->NextGroup();
    slider->PreviousGroup();
    EXPECT_EQ(recorder->received, (std::vector<int>{0, 1, 2, 0, 2}));
}

TEST_F(SliderMessages, NoMessageWithoutAHolderOrAName) {
    Build();
    slider->changeGroupCallBack = "";
    slider->Init();
    // The name is restored for this half, so the missing holder alone has to keep the move silent.
    slider->callBackHolder = nullptr;
    slider->changeGroupCallBack = "OnChangeGroup";
    slider->NextGroup();
    EXPECT_TRUE(recorder->received.empty());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SliderMessages, AHolderWithoutTheReceiverIsNotAnError) {
    Build();
    // The label object exists but has no OnChangeGroup operation, so the message finds nobody to
    // take it.
    slider->callBackHolder = label;
    slider->Init();
    slider->NextGroup();
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SliderMessages, TheMessageNameIsTakenFromTheField) {
    Build();
    slider->changeGroupCallBack = "SomethingElse";
    slider->Init();
    EXPECT_TRUE(recorder->received.empty());
    slider->changeGroupCallBack = "OnChangeGroup";
    slider->NextGroup();
    // Only the 1 arrives, as Init's report went out under the other name. The name must therefore
    // be read at each change, not remembered from Init.
    EXPECT_EQ(recorder->received, (std::vector<int>{1}));
}

using SliderKeys = SliderFixture;

TEST_F(SliderKeys, ArrowsStepThroughTheGroupsAndRightWinsOverLeft) {
    Build();
    slider->loop = false;
    slider->Init();
    Step();
    Press(engine::Key::Right);
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 1);
    Press(engine::Key::Right);
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    Press(engine::Key::Left);
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 1);
    // Both keys are pressed in one frame from group 1, which tells the outcomes apart: Right alone
    // gives 2, Left alone gives 0, and acting on both would give 1.
    Press(engine::Key::Left);
    Press(engine::Key::Right);
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 2);
    // Extra frames show that the losing Left press is dropped, not acted on later, which would
    // give 1.
    Step(3);
    EXPECT_EQ(slider->currentGroupIndex, 2);
    EXPECT_EQ(Label(), "3/3");
}

TEST_F(SliderKeys, OtherKeysDoNothing) {
    Build();
    slider->Init();
    Press(engine::Key::Space);
    Press(engine::Key::Back);
    Step();
    EXPECT_EQ(slider->currentGroupIndex, 0);
    // The single 0 is the report from Init; neither key may add another.
    EXPECT_EQ(recorder->received, (std::vector<int>{0}));
}

}  // namespace
