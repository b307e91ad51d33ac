// Tracing the same shape again.
#include <gtest/gtest.h>

#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/physics2d.h"
#include "tests/completion/completion_screen.h"
#include "tracing_base/data_manager.h"

namespace completion_test {
namespace {

// These tests call ResetShape on shapes that are untouched, partly traced or completed, and check
// that tracing can begin again. Strokes, timer and win panels return to their starting state,
// while the stored stars and the number of saves stay as they were. Checks right after the call
// cover what the reset does at once; those after stepping cover what takes time, such as the
// emptying fills and the guide's delay.
class ResetTest : public CompletionScreen {
  protected:
    // Engine times at which the shape's animator was told to show the guide over the stroke.
    std::vector<double> GuideTimes(const std::string& handName) const {
        // Only SetTrigger entries count, so a flag set under the same name is not taken for the
        // guide. The list covers the time since the history was last cleared.
        std::vector<double> times;
        for (const auto& e : ShapeAnimator().History())
            if (e.kind == engine::AnimatorHistoryEntry::Kind::SetTrigger && e.name == handName)
                times.push_back(e.time);
        return times;
    }
};

TEST_F(ResetTest, AfterCompletionEveryStrokeIsUntracedAndTheFirstMarked) {
    ShapesManager::Shape::selectedShapeID = 1;
    Open();
    TraceRemaining();
    StepUntil(world.time().time + 0.5);
    // Counted after completion, so that its own save is left out and the reset must add none.
    const int saves = Saves();
    mixer->Clear();

    controller->ResetShape();
    Shape& shape = *LiveShape();
    EXPECT_FALSE(shape.completed);
    for (const engine::Ref<Path>& p : shape.paths)
        EXPECT_FALSE(p->completed) << p->gameObject().name();
    EXPECT_EQ(shape.GetCurrentPathIndex(), 0);
    EXPECT_TRUE(StartEnabled(0));
    EXPECT_FALSE(StartEnabled(1));
    EXPECT_FALSE(StartEnabled(2));
    EXPECT_FALSE(Flag(ShapeAnimator(), "Completed"));
    EXPECT_TRUE(timer->isRunning);
    EXPECT_EQ(timer->timeCounter, 0);
    EXPECT_EQ(Spoken(), std::vector<std::string>{"say-B"});
    EXPECT_FALSE(winDialog->visible);
    EXPECT_FALSE(winEffect->activeSelf());
    EXPECT_FALSE(Flag(*nextButton, "Select"));
    EXPECT_FALSE(Flag(*overlay, "Running"));
    // The stored progress stays; nothing is written.
    EXPECT_EQ(StoredInt(DataManager::GetStarsStrKey(1)), 3);
    EXPECT_EQ(Saves(), saves);

    // The fills run back to empty and the first stroke can be traced again.
    Step(60);
    // The fills empty over several frames, hence the wait; the exact comparison requires them to
    // end at zero, not near it.
    for (const engine::Ref<Path>& p : shape.paths) EXPECT_EQ(p->FillImage()->FillAmount(), 0);
    TraceStroke(0);
    EXPECT_TRUE(PathAt(0).completed);
    EXPECT_FALSE(PathAt(1).completed);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ResetTest, TheTimerCountsFromZeroAgain) {
    Open();
    // 1.2 s is past the star period of 1 s, so three stars below show that the rating was renewed
    // with the counter.
    StepUntil(world.time().time + 1.2);
    ASSERT_GE(timer->timeInSeconds, 1);
    controller->ResetShape();
    Step();
    // One frame has run since the reset, so the counter is small rather than exactly zero.
    EXPECT_LT(timer->timeCounter, 0.05f);
    EXPECT_EQ(timer->timeInSeconds, 0);
    EXPECT_EQ(rating->starsNumber, StarsNumber::THREE);
}

TEST_F(ResetTest, TheGuidingHandStartsTwoSecondsLater) {
    Open();
    TraceStroke(0);  // the lift schedules the guide 1 s later; the reset cancels that
    ShapeAnimator().ClearHistory();
    const double resetAt = world.time().time;
    controller->ResetShape();
    StepUntil(resetAt + 1.9);
    // The guide scheduled by the lift would have appeared by now, so an empty list shows it was
    // cancelled.
    EXPECT_TRUE(GuideTimes("A-0-1").empty());
    StepUntil(resetAt + 2.1);
    const std::vector<double> times = GuideTimes("A-0-1");
    ASSERT_EQ(times.size(), 1u);
    // The guide can start only on a frame, so it may be off by one frame's length.
    EXPECT_NEAR(times[0], resetAt + 2, dt);
    // The second stroke was next before the reset; the guide must go back to the first.
    EXPECT_TRUE(GuideTimes("A-1-2").empty());
}

struct PanelState {
    const char* name;
    bool completeFirst;
    bool running;
};

class ResetLeavesTest : public ResetTest, public ::testing::WithParamInterface<PanelState> {};

TEST_P(ResetLeavesTest, TheAppsWinPanelHiddenAndTheRunningFlagAsItWas) {
    Open();
    if (GetParam().completeFirst) TraceRemaining();
    const bool panelBefore = tavoPanel->activeSelf();
    ASSERT_EQ(panelBefore, GetParam().completeFirst);
    // Set by hand to either value: the reset must neither start a paused screen nor pause a
    // running one.
    controller->isRunning = GetParam().running;
    const int praise = controller->SoundEffect;
    controller->ResetShape();
    Step();
    // The trophy goes with the win dialog, so it never covers the timer card.
    EXPECT_FALSE(tavoPanel->activeSelf());
    EXPECT_EQ(controller->isRunning, GetParam().running);
    EXPECT_EQ(controller->SoundEffect, praise);
}

INSTANTIATE_TEST_SUITE_P(States, ResetLeavesTest,
                         ::testing::Values(PanelState{"CompletedPanelShown", true, true},
                                           PanelState{"TracingPanelHidden", false, true},
                                           PanelState{"ConfirmationOpen", false, false}),
                         [](const ::testing::TestParamInfo<PanelState>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace completion_test
