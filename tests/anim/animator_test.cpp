// Parameters, transitions and Play: which state an animator is in, frame by
// frame, and what its history says.
#include <gtest/gtest.h>

#include "tests/anim/anim_fixture.h"

using engine::Animator;
using engine::AnimatorHistoryEntry;
using Kind = engine::AnimatorHistoryEntry::Kind;

namespace {

// Idle and Wave have one-second clips that do not loop; Loop loops.
const char* const kStates = R"(
  "states": [
    {"name": "Idle", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}},
    {"name": "Wave", "clip": {"length": 1, "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1]]}]}},
    {"name": "Loop", "clip": {"length": 1, "loop": true}},
    {"name": "Hurt"}
  ])";

// Puts the shared states in front of a test's own members. The comma is added in any case, so rest
// must hold at least one member; a test without transitions passes an empty list. Idle, the first
// state, is where an animator starts unless rest names a defaultState.
std::string WithStates(const std::string& rest) {
    return std::string("{") + kStates + "," + rest + "}";
}

class AnimatorTest : public animtest::AnimFixture {};

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsConsumed) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Other", "type": "trigger"}],
      "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"if": "Go"}]},
                      {"from": "Wave", "to": "Idle", "conditions": [{"if": "Go"}]}])"));
    // No transition names Other, so it has to remain set throughout, while Go is used up.
    a.SetTrigger("Other");
    Step(3);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    a.SetTrigger("Go");
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_FALSE(a.IsTriggerSet("Go"));
    EXPECT_TRUE(a.IsTriggerSet("Other")) << "only the triggers the transition names are consumed";
    // Wave leads back to Idle on the same trigger. Were Go still set, the very next frame would
    // return to Idle.
    Step(3);
    EXPECT_EQ(a.CurrentStateName(), "Wave") << "a consumed trigger must not fire the way back";
}

TEST_F(AnimatorTest, TriggerSetBeforeTheFirstFrameIsKept) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Go", "type": "trigger"}],
      "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"if": "Go"}]}])"));
    a.SetTrigger("Go");
    // Setting a trigger does not move the animator by itself; the transition is taken when a frame
    // runs.
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Wave");
}

TEST_F(AnimatorTest, BoolsHoldTheirStateAndDriveBothWays) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Happy", "type": "bool"}, {"name": "Awake", "type": "bool", "default": true}],
      "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"if": "Happy"}, {"if": "Awake"}]},
                      {"from": "Wave", "to": "Idle", "conditions": [{"ifNot": "Happy"}]}])"));
    EXPECT_TRUE(a.GetBool("Awake"));
    a.SetBool("Happy", true);
    Step(4);
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_TRUE(a.GetBool("Happy")) << "bools are not consumed";
    a.SetBool("Happy", false);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Happy alone is not enough for Idle to Wave. With Awake off, the transition that worked above
    // must stay closed.
    a.SetBool("Awake", false);
    a.SetBool("Happy", true);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "every condition must hold";
}

TEST_F(AnimatorTest, AnyStateIsCheckedFirstAndDoesNotRestartTheStatePlaying) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Walk", "type": "bool"},
                     {"name": "Sad", "type": "bool"}],
      "transitions": [{"from": "Idle", "to": "Wave", "conditions": [{"if": "Walk"}]},
                      {"from": "Any State", "to": "Hurt", "conditions": [{"if": "Hit"}]},
                      {"from": "Any State", "to": "Loop", "conditions": [{"if": "Sad"}]}])"));
    // Both transitions are open in the same frame, and the one from Idle stands first in the list.
    // Ending in Hurt shows that Any State goes before the current state's own transitions, not in
    // list order.
    a.SetBool("Walk", true);
    a.SetTrigger("Hit");
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
    a.SetBool("Sad", true);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Loop");
    Step(5);
    EXPECT_EQ(a.CurrentStateName(), "Loop");
    // Six frames: the one that entered Loop and the five after it. Sad stays true throughout, so
    // entering again each frame would keep the time at a single dt.
    EXPECT_DOUBLE_EQ(a.StateTime(), 6 * dt) << "a held bool must not re-enter the state each frame";
}

TEST_F(AnimatorTest, AnyStateToSelfRestartsWhenAllowed) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Again", "type": "trigger"}],
      "defaultState": "Wave",
      "transitions": [{"from": "Any State", "to": "Wave", "canTransitionToSelf": true,
                       "conditions": [{"if": "Again"}]}])"));
    // Eight frames put the state well past its start; without a restart the time below would be 9
    // * dt.
    Step(8);
    a.SetTrigger("Again");
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_DOUBLE_EQ(a.StateTime(), dt) << "entered again at 0, then one frame";
}

// A transition with exit time is taken in the first frame that starts at or
// past the exit time (transitions are checked before time advances).
struct ExitCase {
    const char* from;
    float exitTime;
    float clipTimeAtExit;  // seconds into the clip when it is reached
};

class ExitTimeTest : public AnimatorTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTimeTest, LeavesInTheFrameAfterReachingTheExitTime) {
    const ExitCase& c = GetParam();
    // The state name and exit time are spliced into the JSON between raw strings. Nothing here
    // declares a parameter, so only the exit time can open the transition.
    Animator& a = Animated("hero", WithStates(std::string(R"("defaultState": ")") + c.from +
                                              R"(", "transitions": [
          {"from": ")" + c.from + R"(", "to": "Hurt", "hasExitTime": true, "exitTime": )" +
                                              std::to_string(c.exitTime) + "}]"));
    // With dt = 1/32, half a second is 16 frames. After those the state still holds, because the
    // 16th frame made its check before time reached 0.5; the 17th sees 0.5 and leaves.
    const int reach = FramesTo(c.clipTimeAtExit);
    Step(reach);
    EXPECT_EQ(a.CurrentStateName(), c.from);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Hurt");
}

// State time runs on past the clip's end. Wave can therefore exit at 2.0 while its one-second clip
// holds the last pose, and Loop at 2.5 is counted over all rounds, not within one.
INSTANTIATE_TEST_SUITE_P(Cases, ExitTimeTest,
                         ::testing::Values(ExitCase{"Wave", 0.5f, 0.5f},
                                           ExitCase{"Wave", 1.0f, 1.0f},
                                           ExitCase{"Wave", 2.0f, 2.0f},  // past a clip that holds
                                           ExitCase{"Loop", 2.5f, 2.5f}));

TEST_F(AnimatorTest, ExitTimeWaitsForTheTriggerAndTheTriggerWaitsForExitTime) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Done", "type": "trigger"}],
      "defaultState": "Wave",
      "transitions": [{"from": "Wave", "to": "Idle", "exitTime": 1, "conditions": [{"if": "Done"}]}])"));
    // The transition gives exitTime without hasExitTime, and that alone makes it wait. The trigger
    // is set early on purpose: it must be neither lost nor used up before the time is reached.
    a.SetTrigger("Done");
    Step(FramesTo(0.5));
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_TRUE(a.IsTriggerSet("Done")) << "not consumed by a transition that was not taken";
    // 16 more frames bring the state to 1.0 s, and one further frame makes the check that sees it.
    Step(FramesTo(0.5) + 1);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_FALSE(a.IsTriggerSet("Done"));
}

TEST_F(AnimatorTest, PlayingTheStatePlayingLetsTimeGoOn) {
    Animator& a = Animated("hero", WithStates(R"("transitions": [])"));
    a.Play("Wave");
    Step(4);
    // Playing the state that is already playing is no restart, so the count goes on to five frames
    // in all.
    a.Play("Wave");
    Step();
    EXPECT_DOUBLE_EQ(a.StateTime(), 5 * dt);
    // Wave's curve runs from 0 to 1 in one second, so y equals the state time and confirms that
    // the pose was applied.
    EXPECT_FLOAT_EQ(a.Owner()->localPosition().y, 5 * dt);
    // Changing to another state acts at once, without a frame, and sets the time to 0.
    a.Play("Idle");
    EXPECT_EQ(a.StateTime(), 0);
    Step();
    EXPECT_DOUBLE_EQ(a.StateTime(), dt);
    // An unknown name leaves the current state alone and is logged.
    a.Play("Nowhere");
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    EXPECT_EQ(LogCount("no state 'Nowhere'"), 1);
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedOncePerName) {
    Animator& a =
        Animated("hero", WithStates(R"("parameters": [{"name": "Go", "type": "trigger"}])"));
    // Three calls and a read use the same unknown name, yet one line is expected; a second name
    // gets a line of its own.
    a.SetBool("Missing", true);
    a.SetBool("Missing", false);
    a.SetTrigger("Missing");
    EXPECT_FALSE(a.GetBool("Missing"));
    a.SetTrigger("Lost");
    EXPECT_EQ(LogCount("no parameter 'Missing'"), 1);
    EXPECT_EQ(LogCount("no parameter 'Lost'"), 1);
    EXPECT_TRUE(a.History().empty()) << "refused calls change nothing";
}

TEST_F(AnimatorTest, TriggersAndBoolsShareTheirFlag) {
    // The scenes set a trigger by one call and clear it as a bool by another.
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Select", "type": "bool"}])"));
    // Both kinds of parameter are tried with the other kind's calls: the trigger is read and
    // cleared as a bool, the bool is set and reset as a trigger, and none of it may log anything.
    a.SetTrigger("Go");
    EXPECT_TRUE(a.GetBool("Go"));
    a.SetBool("Go", false);
    EXPECT_FALSE(a.IsTriggerSet("Go"));
    a.SetTrigger("Select");
    EXPECT_TRUE(a.GetBool("Select"));
    a.ResetTrigger("Select");
    EXPECT_FALSE(a.GetBool("Select"));
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_EQ(LogCount("is a trigger"), 0);
}

TEST_F(AnimatorTest, ParametersSetWhileInactiveStayAndTheStateRestartsOnActivation) {
    Animator& a = Animated("hero", WithStates(R"(
      "parameters": [{"name": "Happy", "type": "bool"}],
      "transitions": [{"from": "Wave", "to": "Idle", "conditions": [{"ifNot": "Happy"}]},
                      {"from": "Idle", "to": "Wave", "conditions": [{"if": "Happy"}]}])"));
    engine::GameObject& hero = *a.Owner();
    a.SetBool("Happy", true);
    Step(3);
    ASSERT_EQ(a.CurrentStateName(), "Wave");
    hero.SetActive(false);
    Step(2);
    EXPECT_EQ(a.CurrentStateName(), "Idle") << "an animator that stopped running starts over";
    EXPECT_TRUE(a.GetBool("Happy"));
    // Changed while inactive so that the outcome depends on it: if this write were lost, the first
    // frame after activation would go from Idle to Wave.
    a.SetBool("Happy", false);
    Step(2);
    hero.SetActive(true);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    // Only the one active frame counts; the frames stepped while inactive add no time.
    EXPECT_DOUBLE_EQ(a.StateTime(), dt);
    EXPECT_FALSE(a.GetBool("Happy")) << "the value set while inactive is kept";
}

TEST_F(AnimatorTest, PlayWhileInactivePicksTheStateToResumeIn) {
    Animator& a = Animated("hero", WithStates(R"("transitions": [])"));
    Step(2);
    a.Owner()->SetActive(false);
    // Overrides the usual return to the default state: without this call the animator would resume
    // in Idle.
    a.Play("Wave");
    Step();
    a.Owner()->SetActive(true);
    Step();
    EXPECT_EQ(a.CurrentStateName(), "Wave");
    EXPECT_DOUBLE_EQ(a.StateTime(), dt);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    Animator& a = Animated("hero", WithStates(R"("defaultState": "Wave")"));
    Step(2);
    // Unlike deactivating the object, which starts the state over, this freezes the animator: y
    // stays at the two frames played, 2 * dt = 0.0625.
    a.enabled = false;
    Step(3);
    EXPECT_FLOAT_EQ(a.Owner()->localPosition().y, 2 * dt);
}

TEST_F(AnimatorTest, HistoryRecordsChangesPlaysTransitionsAndEventsWithFrames) {
    Animator& a = Animated("hero", R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Fast", "type": "bool"}],
      "states": [{"name": "Idle"},
                 {"name": "Run", "clip": {"length": 1, "events": [{"time": 0, "operation": "Ding", "argument": 2}]}}],
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"if": "Go"}]}]})");
    a.SetBool("Fast", true);
    // Frame and time in the history are those of the last frame run: three steps give 3 / 32 =
    // 0.09375, printed as 0.094.
    Step(3);
    a.SetTrigger("Go");
    Step();
    // Run is already playing, so this call restarts nothing and is recorded with false; the next
    // one changes state and gets true.
    a.Play("Run");
    a.Play("Idle");
    // Go was consumed by the transition, but the call is recorded all the same.
    a.ResetTrigger("Go");

    std::vector<std::string> lines;
    for (const AnimatorHistoryEntry& e : a.History()) lines.push_back(e.Describe());
    const std::vector<std::string> expected = {
        "frame 0 t=0.000 SetBool Fast true",       "frame 3 t=0.094 SetTrigger Go",
        "frame 4 t=0.125 Transition Run \"Idle\"", "frame 4 t=0.125 Event Ding 2",
        "frame 4 t=0.125 Play Run false",          "frame 4 t=0.125 Play Idle true",
        "frame 4 t=0.125 ResetTrigger Go"};
    // The order within frame 4 matters too: the transition comes first, then the event at time 0
    // of the state just entered. The event is recorded although the object has no script to
    // receive it.
    EXPECT_EQ(lines, expected);
    ASSERT_EQ(a.History().size(), expected.size());
    EXPECT_EQ(a.History()[1].kind, Kind::SetTrigger);
    EXPECT_EQ(a.History()[1].frame, 3u);
}

TEST_F(AnimatorTest, AnimatorsRunInHierarchyOrder) {
    const char* controller = R"({"states": [{"name": "S", "clip": {"length": 1,
        "events": [{"time": 0, "operation": "Ding"}]}}]})";
    Animator& first = Animated("first", controller);
    Animator& third = Animated("third", controller);
    Animated("second", controller, first.Owner());  // made last, but a child of the first root
    for (Animator* a : {&first, &third})
        a->Owner()->AddComponent<animtest::EventSink>().label = a->Owner()->name();
    world.FindPath("first/second")->AddComponent<animtest::EventSink>().label = "second";
    // All three events lie at time 0 and fire in this first frame, so the shared journal shows the
    // order in which the animators ran: a child follows its parent and precedes the next root.
    Step();
    EXPECT_EQ(TakeJournal(),
              (std::vector<std::string>{"first:Ding@1", "second:Ding@1", "third:Ding@1"}));
}

}  // namespace
