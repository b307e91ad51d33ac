// The tracing timer: ticks of 0.01 s, whole seconds shown, start, stop, reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "album/timer.h"
#include "engine/ui/text.h"
#include "tests/album/album_fixture.h"

namespace {

using albumtest::AlbumFixture;

class TimerTest : public AlbumFixture {
  protected:
    // A timer on an object with a label; created, so already running.
    Timer& MakeTimer(bool withLabel = true) {
        engine::GameObject& o = world.CreateObject("Time");
        // The label has to be added before the Timer, which looks for a Text on its own object
        // while it is being created.
        if (withLabel) label = &o.AddComponent<engine::Text>();
        return o.AddComponent<Timer>();
    }
    void Tick(Timer& timer, int times) {
        // Calls the tick by the name under which it is scheduled, so no world time passes. A
        // failed ASSERT here leaves only Tick, not the test that called it.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(timer.CallOperation("Wait"));
    }
    engine::Text* label = nullptr;
};

TEST_F(TimerTest, ShowsWholeSecondsOfTheTicksCounted) {
    // Seconds are cut off, not rounded: 157 ticks make 1.57 s and show "1".
    const std::pair<int, const char*> cases[] = {{1, "0"}, {99, "0"}, {157, "1"}, {250, "2"}};
    for (const auto& [ticks, shown] : cases) {
        Timer& timer = MakeTimer();
        EXPECT_TRUE(timer.isRunning);
        EXPECT_EQ(timer.uiText.TryGet(), label) << "the label on the timer's own object";
        Tick(timer, ticks);
        EXPECT_EQ(label->text, shown) << ticks << " ticks";
        EXPECT_EQ(timer.timeInSeconds, std::stoi(shown));
    }
}

TEST_F(TimerTest, ResetCountsAgainFromZero) {
    Timer& timer = MakeTimer();
    Tick(timer, 157);
    ASSERT_EQ(label->text, "1");
    timer.Reset();
    EXPECT_TRUE(timer.isRunning);
    EXPECT_EQ(timer.timeCounter, 0.0f);
    Tick(timer, 1);
    EXPECT_EQ(label->text, "0");
    // An exact comparison works here because the count starts at 0 again and a single tick is
    // added, with no rounding error gathered yet.
    EXPECT_EQ(timer.timeCounter, 0.01f);
}

TEST_F(TimerTest, TicksFollowEngineTimeWhateverTheFrameLength) {
    // The first tick comes at once, then one every 0.01 s: 158 by 1.57 s.
    for (float step : {0.01f, 0.02f, 0.1f, 0.5f}) {
        // A world for each frame length, so that time starts at 0 in every round. Long frames must
        // catch up: a step of 0.5 s has to run some fifty ticks.
        engine::World w;
        engine::GameObject& o = w.CreateObject("Time");
        engine::Text& text = o.AddComponent<engine::Text>();
        Timer& timer = o.AddComponent<Timer>();
        while (w.time().time + 1e-9 < 1.57) w.Step(std::min(step, float(1.57 - w.time().time)));
        EXPECT_EQ(text.text, "1") << "frame step " << step;
        EXPECT_NEAR(timer.timeCounter, 1.58f, 1e-3f) << "frame step " << step;
    }
}

TEST_F(TimerTest, StopCancelsTheTickAndKeepsTheLastValue) {
    Timer& timer = MakeTimer();
    StepUntil(2.5);
    timer.Stop();
    EXPECT_FALSE(timer.isRunning);
    EXPECT_FALSE(timer.IsInvoking("Wait"));
    const float counted = timer.timeCounter;
    StepUntil(5.0);
    EXPECT_EQ(timer.timeCounter, counted);
    EXPECT_EQ(label->text, "2");

    timer.Stop();  // already stopped: nothing
    EXPECT_FALSE(timer.isRunning);
    EXPECT_EQ(timer.timeCounter, counted);

    // Reset also starts a stopped timer again. StepUntil takes world time, so from 5.0 to 6.0 one
    // second is counted and the label shows "1".
    timer.Reset();
    StepUntil(6.0);
    EXPECT_EQ(label->text, "1");
}

TEST_F(TimerTest, StartingARunningTimerKeepsItsCount) {
    Timer& timer = MakeTimer();
    Tick(timer, 5);
    dt = 0.01f;
    Step();  // the first frame starts the count again, which a running timer ignores
    // If the first frame had cleared the count, only the two scheduled ticks would be left, about
    // 0.02.
    EXPECT_NEAR(timer.timeCounter, 0.07f, 1e-5f);  // 5 ticks by hand, 2 scheduled
}

TEST_F(TimerTest, RunsWithoutLabelOrRating) {
    Timer& timer = MakeTimer(false);
    StepUntil(1.0);
    EXPECT_EQ(timer.timeInSeconds, 1);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(TimerTest, FeedsTheUnroundedTimeToTheRating) {
    SetUpTracing(15);
    Rating r = MakeRating();
    Timer& timer = MakeTimer();
    timer.progress = r.progress;
    dt = 0.5f;
    StepUntil(14.5);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::THREE);
    StepUntil(16.0);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::TWO);
    // Compared with timeCounter, which stands near 16.01 because the first tick comes at once.
    // Passing on the whole 16 seconds would shift the fill by about 0.0002, far beyond the
    // tolerance.
    EXPECT_NEAR(r.bar->FillAmount(), 1 - timer.timeCounter / 45, 1e-6f);
    StepUntil(31.0);
    EXPECT_EQ(r.progress->starsNumber, StarsNumber::ONE);
}

}  // namespace
