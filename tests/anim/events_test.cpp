// Animation events: raised once each time state time passes them, in order,
// on every script of the animated object that has the operation.
#include <gtest/gtest.h>

#include "tests/anim/anim_fixture.h"

using engine::Animator;
using V = std::vector<std::string>;

namespace {

// The sink's journal entries have the form "label:operation argument@frame", and the tests compare
// them whole, so order and frame number are checked together.
class EventsTest : public animtest::AnimFixture {
  protected:
    // An animated object with an event sink, playing one clip.
    Animator& WithClip(const std::string& clipJson) {
        // clipJson must be a complete JSON object, since it is pasted in as the value of "clip".
        // The clip starts in S, the sole state.
        Animator& a = Animated("hero", R"({"states": [{"name": "S", "clip": )" + clipJson + "}]}");
        a.Owner()->AddComponent<animtest::EventSink>();
        return a;
    }
    // Builds the frame suffix for an event due after the given time. It counts from the first
    // frame, so it fits just those tests that have used fixed steps from the start.
    std::string At(double seconds) const { return "@" + std::to_string(FramesTo(seconds)); }
};

// Stops one frame short to show that the event does not come early, then takes the single frame
// that lands on 0.5.
TEST_F(EventsTest, EventFiresOnceInTheFrameThatReachesItsTime) {
    WithClip(R"({"length": 1, "events": [{"time": 0.5, "operation": "Ding"}]})");
    Step(FramesTo(0.5) - 1);
    EXPECT_TRUE(TakeJournal().empty());
    Step();
    EXPECT_EQ(TakeJournal(), V{"sink:Ding" + At(0.5)});
    Step(FramesTo(2));
    EXPECT_TRUE(TakeJournal().empty()) << "a clip that does not loop raises it once";
}

TEST_F(EventsTest, EventBetweenFrameTimesFiresInTheFrameThatCrossesIt) {
    WithClip(R"({"length": 1, "events": [{"time": 0.3, "operation": "Ding"}]})");
    // 0.3 s lies between frames 9 (0.28125 s) and 10 (0.3125 s).
    Step(9);
    EXPECT_TRUE(TakeJournal().empty());
    Step();
    EXPECT_EQ(TakeJournal(), V{"sink:Ding@10"});
}

// world.Step takes one frame of the given length, unlike Step, which takes a number of fixed
// frames. The first frame covers the events at 0.2 and 0.4, the second the one at 0.9.
TEST_F(EventsTest, LongFrameRaisesEveryEventItCrossesInTimeOrder) {
    // Listed out of order on purpose: the file order does not matter.
    WithClip(R"({"length": 1, "events": [{"time": 0.4, "operation": "Count", "argument": 2},
                                         {"time": 0.2, "operation": "Count", "argument": 1},
                                         {"time": 0.9, "operation": "Count", "argument": 3}]})");
    world.Step(0.5f);
    EXPECT_EQ(TakeJournal(), (V{"sink:Count 1@1", "sink:Count 2@1"}));
    world.Step(0.5f);
    EXPECT_EQ(TakeJournal(), (V{"sink:Count 3@2"}));
}

// Both ends of the clip count. The event at 0 must fire although the first frame already moves the
// time beyond 0, and the one at 1 must not repeat while the finished clip holds.
TEST_F(EventsTest, EventsAtTheStartAndAtTheEndFireOnce) {
    WithClip(R"({"length": 1, "events": [{"time": 0, "operation": "Say", "argument": "start"},
                                         {"time": 1, "operation": "Say", "argument": "end"}]})");
    Step();
    EXPECT_EQ(TakeJournal(), V{"sink:Say start@1"});
    Step(FramesTo(1) - 1);
    EXPECT_EQ(TakeJournal(), V{"sink:Say end" + At(1)}) << "time == length raises the end event";
    Step(10);
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(EventsTest, LoopingClipRaisesItsEventsEachLoopAlsoWithinOneLongFrame) {
    WithClip(
        R"({"length": 1, "loop": true, "events": [{"time": 0, "operation": "Say", "argument": "top"},
                                                       {"time": 0.25, "operation": "Count", "argument": 1}]})");
    world.Step(0.5f);
    EXPECT_EQ(TakeJournal(), (V{"sink:Say top@1", "sink:Count 1@1"}));
    world.Step(0.5f);  // reaches 1.0: the next loop's start
    EXPECT_EQ(TakeJournal(), V{"sink:Say top@2"});
    // The event at 1.0 was raised by the frame before and must not come again. This frame crosses
    // 1.25, 2.0, 2.25, 3.0 and 3.25, hence five entries that begin with Count.
    world.Step(2.5f);  // 1.0 .. 3.5: the rest of loop 2 and loops 3 and 4
    EXPECT_EQ(TakeJournal(), (V{"sink:Count 1@3", "sink:Say top@3", "sink:Count 1@3",
                                "sink:Say top@3", "sink:Count 1@3"}));
}

// Events with the same time keep their file order. Each event goes to both sinks, in the order
// they were added, before the next event starts.
TEST_F(EventsTest, ArgumentsReachTheOperationAndEveryScriptWithItIsCalled) {
    Animator& a =
        WithClip(R"({"length": 1, "events": [{"time": 0, "operation": "Scale", "argument": 1.5},
                                                       {"time": 0, "operation": "Ding"}]})");
    a.Owner()->AddComponent<animtest::EventSink>().label = "second";
    Step();
    EXPECT_EQ(TakeJournal(),
              (V{"sink:Scale 1.50@1", "second:Scale 1.50@1", "sink:Ding@1", "second:Ding@1"}));
}

TEST_F(EventsTest, EventWithoutReceiverIsLoggedOnceAndTheOthersStillRun) {
    WithClip(R"({"length": 0.5, "loop": true, "events": [{"time": 0.1, "operation": "Nobody"},
                                                         {"time": 0.2, "operation": "Ding"}]})");
    // Three loops of 0.5 seconds: Ding comes at 0.2, 0.7 and 1.2, and Nobody is passed three times
    // as well but logged once.
    Step(FramesTo(1.5));
    EXPECT_EQ(LogCount("animation event 'Nobody'"), 1);
    EXPECT_EQ(TakeJournal().size(), 3u);
}

// The operation changes the scene while the animator is still raising events, so this also covers
// the loop over events surviving that call.
TEST_F(EventsTest, EventThatLoadsASceneRunsItsOperation) {
    WithClip(
        R"({"length": 1, "events": [{"time": 0.25, "operation": "LoadScene", "argument": "Menu"}]})");
    Step(FramesTo(0.25));
    EXPECT_EQ(TakeJournal(), V{"sink:LoadScene Menu" + At(0.25)});
    EXPECT_EQ(world.SceneName(), "Menu");
}

TEST_F(EventsTest, EventThatChangesTheStateDropsTheRestOfThatFrame) {
    Animator& a = Animated("hero", R"({"states": [
        {"name": "A", "clip": {"length": 1, "events": [{"time": 0.1, "operation": "PlayState", "argument": "B"},
                                                       {"time": 0.2, "operation": "Ding"}]}},
        {"name": "B", "clip": {"length": 1, "events": [{"time": 0, "operation": "Say", "argument": "b"}]}}]})");
    a.Owner()->AddComponent<animtest::EventSink>();
    // One frame long enough to cross both of A's events. The first switches to B, so Ding, which
    // belongs to the state just left, must not follow. B's event at 0 waits for the next frame.
    world.Step(0.5f);
    EXPECT_EQ(TakeJournal(), V{"sink:PlayState B@1"});
    Step();
    EXPECT_EQ(TakeJournal(), V{"sink:Say b@2"})
        << "the new state starts at 0 and raises its events";
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(EventsTest, StateSpeedScalesWhenEventsComeAndZeroSpeedHolds) {
    Animator& a = Animated("hero", R"({"states": [
        {"name": "Fast", "speed": 2, "clip": {"length": 1, "events": [{"time": 0.5, "operation": "Ding"}]}},
        {"name": "Still", "speed": 0, "clip": {"length": 1, "events": [{"time": 0.5, "operation": "Ding"}]}}]})");
    a.Owner()->AddComponent<animtest::EventSink>();
    // At speed 2 the clip time 0.5 is reached after 0.25 seconds.
    Step(FramesTo(0.25));
    EXPECT_EQ(TakeJournal(), V{"sink:Ding" + At(0.25)});
    a.Play("Still");
    Step(FramesTo(2));
    EXPECT_TRUE(TakeJournal().empty());
    // Play starts the new state at 0, and speed 0 keeps it there, so the event at 0.5 is not
    // reached however long the test runs.
    EXPECT_EQ(a.NormalizedTime(), 0);
}

}  // namespace
