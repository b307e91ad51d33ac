// Stepping between shapes: next and previous, the locked sound, and the last shape.
#include <gtest/gtest.h>

#include <optional>

#include "tests/completion/completion_screen.h"
#include "tracing_base/data_manager.h"

namespace completion_test {
namespace {

// These tests take one step with NextShape or PreviousShape and check the index, shape, sound and
// order text that follow. An accepted step replaces the live shape while a refused one keeps the
// same object, so comparing pointers shows which happened. Next heeds the stored lock of the shape
// it leads to; Previous ignores locks. The mixer is cleared just before a step, so the one-shots
// read afterwards come from that step.
enum class Move { Next, Previous };

// One step and its outcome; to equals from when the step is refused, and sounds lists the
// one-shots expected.
struct Navigation {
    const char* name;
    int from;
    int lockedShape;  // stored as locked before the step; -1 for none
    Move step;
    std::vector<std::string> sounds;
    int to;
};

class NavigationTest : public CompletionScreen, public ::testing::WithParamInterface<Navigation> {};

TEST_P(NavigationTest, MovesToTheShapeOrPlaysTheLockedSound) {
    const Navigation& c = GetParam();
    ShapesManager::Shape::selectedShapeID = c.from;
    Open();
    // Locked after the screen has opened, so the step must read the stored lock when it is taken.
    if (c.lockedShape >= 0) DataManager::SaveShapeLockedStatus(c.lockedShape, true);
    const Shape* before = LiveShape();
    mixer->Clear();

    if (c.step == Move::Next)
        controller->NextShape();
    else
        controller->PreviousShape();
    // The shape left behind is no longer found, even before the end of the frame.
    EXPECT_EQ(LiveShape(), controller->shape.TryGet());
    // The shape left behind is removed at the end of the frame; the counts below hold only after
    // that.
    Step();

    EXPECT_EQ(OneShots(), c.sounds);
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, c.to);
    ASSERT_NE(LiveShape(), nullptr);
    EXPECT_EQ(LiveShape()->gameObject().name(),
              ThreeLetters()[static_cast<size_t>(c.to)].templateName);
    EXPECT_EQ(LiveShape() == before, c.to == c.from) << "a new shape only when the index moved";
    // This searches the whole world, so it also catches a second shape outside the parent, which
    // the child count would miss.
    EXPECT_EQ(world.FindAllScripts<Shape>().size(), 1u);
    EXPECT_EQ(shapes->ChildCount(), 1);
    EXPECT_EQ(shapeOrder->text, std::to_string(c.to + 1) + "/3");
    EXPECT_EQ(ErrorCount(), 0);
}

// The two ends differ: Next on the last shape is silent, Previous on the first plays the locked
// sound. From 0, a lock on shape 1 stops Next, while a lock on shape 2 does not, since the step
// leads to 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, NavigationTest,
    ::testing::Values(Navigation{"NextToAnOpenShape", 0, -1, Move::Next, {}, 1},
                      Navigation{"NextTowardsALockedShape", 0, 1, Move::Next, {"locked"}, 0},
                      Navigation{"NextOnTheLastShapeIsSilent", 2, -1, Move::Next, {}, 2},
                      Navigation{"NextIgnoresTheLockOfOtherShapes", 0, 2, Move::Next, {}, 1},
                      Navigation{"PreviousFromTheMiddle", 1, -1, Move::Previous, {}, 0},
                      Navigation{"PreviousIgnoresLocks", 2, 1, Move::Previous, {}, 1},
                      Navigation{"PreviousOnTheFirstShape", 0, -1, Move::Previous, {"locked"}, 0}),
    [](const ::testing::TestParamInfo<Navigation>& info) { return info.param.name; });

struct OutsideIndex {
    const char* name;
    int index;
    Move step;
};

class OutsideIndexTest : public CompletionScreen,
                         public ::testing::WithParamInterface<OutsideIndex> {};

TEST_P(OutsideIndexTest, PlaysTheLockedSoundAndKeepsTheIndex) {
    Open();
    const Shape* before = LiveShape();
    // Changed after opening, so the index no longer matches the shape on screen, which must stay.
    ShapesManager::Shape::selectedShapeID = GetParam().index;
    mixer->Clear();
    if (GetParam().step == Move::Next)
        controller->NextShape();
    else
        controller->PreviousShape();
    Step();
    EXPECT_EQ(OneShots(), std::vector<std::string>{"locked"});
    EXPECT_EQ(ShapesManager::Shape::selectedShapeID, GetParam().index);
    EXPECT_EQ(LiveShape(), before);
}

// The current index is checked, not just the target: Previous from 3 would reach 2 and Next from
// -1 would reach 0, both valid, yet both are refused. Next from 3 also plays the sound, unlike
// Next on the last shape.
INSTANTIATE_TEST_SUITE_P(Indexes, OutsideIndexTest,
                         ::testing::Values(OutsideIndex{"NextBeyondTheEnd", 3, Move::Next},
                                           OutsideIndex{"NextBelowZero", -1, Move::Next},
                                           OutsideIndex{"PreviousBeyondTheEnd", 3, Move::Previous},
                                           OutsideIndex{"PreviousBelowZero", -1, Move::Previous}),
                         [](const ::testing::TestParamInfo<OutsideIndex>& info) {
                             return info.param.name;
                         });

class LockedSound : public CompletionScreen {};

TEST_F(LockedSound, PlaysAtTheEffectsVolumeAndIsSilentWithoutAClip) {
    Open();
    mixer->Clear();
    // The screen opened on the first shape, so Previous is refused and plays the sound.
    controller->PreviousShape();
    const auto plays = mixer->Plays("one shot audio");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.6f);

    controller->lockedSFX = nullptr;
    mixer->Clear();
    controller->PreviousShape();
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(LockedSound, NextAfterCompletingGoesOnAndTheNewShapeStartsAfresh) {
    // Locked beforehand, so Next can succeed only if completing shape 0 removed the lock.
    DataManager::SaveShapeLockedStatus(1, true);
    Open();
    TraceRemaining();  // unlocks shape 1
    controller->NextShape();
    Step();
    ASSERT_EQ(ShapesManager::Shape::selectedShapeID, 1);
    EXPECT_FALSE(LiveShape()->completed);
    EXPECT_TRUE(timer->isRunning);
    EXPECT_FALSE(tavoPanel->activeSelf());
    EXPECT_FALSE(winEffect->activeSelf());
    EXPECT_FALSE(Flag(*nextButton, "Select"));
    EXPECT_FALSE(Flag(*overlay, "Running"));
    // A fresh shape enables the start of its first stroke and leaves the second waiting.
    EXPECT_TRUE(StartEnabled(0));
    EXPECT_FALSE(StartEnabled(1));
}

}  // namespace
}  // namespace completion_test
