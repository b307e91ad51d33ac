// Letter lesson screens: the letter and balloon a screen turns on, the hand
// hint and final dance it keeps up every frame, and the sounds its buttons play.
#include <gtest/gtest.h>

#include "tests/kit/probe.h"
#include "tests/lessons/lesson_scene.h"

namespace lessontest {
namespace {

using engine::AnimatorHistoryEntry;

// A full letter screen: every letter object and balloon pair present and
// hidden, the balloons showing, the hand hint showing, both sources.
struct ScreenOptions {
    // Goes into the field as JSON, so a case may give a one-character string or the character's
    // number: "M" and 77 name the same letter.
    json letterToShow = "A";
    // Colours run from 1 to 4. The start cases also pass 0, 5 and -1, and with those no balloon is
    // switched on.
    int ballonToShow = 0;
    bool balloonsShowing = true;
    // Unset when null; otherwise whether the object is showing.
    std::optional<bool> noonButton;
    // Null and false are different cases. Null leaves LastBallonGlobal out of the script's fields
    // and no dance may follow; false lists it as a hidden object, which is what starts the final
    // dance.
    std::optional<bool> lastBalloons;
    std::optional<bool> disableNext;
    bool iconAnimator = true;
    // Switched off to show that StartHandAnimation accepts a screen that has no such animator.
    bool prevHandAnimator = true;
    bool example = true;
};

class LetterScreenTest : public LessonScene {
  protected:
    // Collects the script's fields in f while creating the objects they refer to, then hands f to
    // AddScript at the very end. A field added after that call would not be in the map the script
    // was given. The tests call this once, before Load. An option that is null or false leaves
    // both the object and its field out, so the script meets a reference that was never set.
    void AddLettersScreen(const ScreenOptions& o) {
        json f = json::object();
        AddSource("SourceAlphabet");
        AddSource("SourceEffect");
        f["SourceAlphabet"] = Ref("SourceAlphabet");
        f["SourceEffect"] = Ref("SourceEffect");
        f["EffectSound"] = Clip("EffectSound");
        f["LetterToShow"] = o.letterToShow;
        f["BallonToShow"] = o.ballonToShow;
        AddField(f, "BallonGlobal", o.balloonsShowing);
        if (o.disableNext) AddField(f, "DisablNextNoonButton", *o.disableNext);
        // Listed although the script is not expected to play anything on it. The final dance test
        // checks that it stays in Idle.
        AddAnimator("HandAnimator");
        f["HandAnimator"] = Ref("HandAnimator");
        if (o.prevHandAnimator) {
            AddAnimator("PrevHandAnimator");
            f["PrevHandAnimator"] = Ref("PrevHandAnimator");
        }
        if (o.iconAnimator) {
            AddAnimator("LearnIconAnimator");
            f["LearnIconAnimator"] = Ref("LearnIconAnimator");
        }
        // The probe journals each time the hint is switched off and on.
        AddObject("HandToCntrol", true, json::array({{{"type", "Probe"}}}));
        f["HandToCntrol"] = Ref("HandToCntrol");
        AddAnimator("GlobalLettersAnimator");
        f["GlobalLettersAnimator"] = Ref("GlobalLettersAnimator");
        if (o.noonButton) AddField(f, "NoonButton", *o.noonButton);
        if (o.lastBalloons) AddField(f, "LastBallonGlobal", *o.lastBalloons);
        // Each clip is named by the prefix and its letter, as in LearnSoundA, which is the name
        // the sound tests expect back from the source.
        AddLetteredClips(f, "LearnSound");
        if (o.example) AddField(f, "LearnEXAMPLE", true);
        AddLettered(f, "Learn");
        // Both halves of each pair start hidden, so a pair found showing later was switched on by
        // the script.
        for (int k = 1; k <= 4; ++k) {
            AddField(f, "BallonColor" + std::to_string(k), false);
            AddField(f, "BallonColorBob" + std::to_string(k), false);
        }
        // The small forms share the prefix and add a suffix, as in LearnCSmall beside LearnC. The
        // tests can therefore read or change the two sets separately.
        AddLettered(f, "Learn", {}, "Small");
        AddScript("LettersControl", f);
    }
    // Returns the colours that are showing, judged by the BallonColor half alone. A partner in a
    // different state is reported as a failure but does not end the loop: with BallonColor2 on and
    // BallonColorBob2 off, the test fails with "pair 2" and the result still holds 2.
    Active ActiveBalloonPairs() {
        Active out;
        for (int k = 1; k <= 4; ++k) {
            const bool colour = IsActive("BallonColor" + std::to_string(k));
            EXPECT_EQ(colour, IsActive("BallonColorBob" + std::to_string(k))) << "pair " << k;
            if (colour) out.insert(k);
        }
        return out;
    }
    // Play requests the animator took, as "state:started" (or ":went on").
    std::vector<std::string> Plays(const std::string& animator) {
        std::vector<std::string> out;
        // The kind is tested before std::get<bool> is reached, so only the value of a Play entry
        // is read as a bool. Entries stay in the order of the history, which lets a test tell the
        // first request from the later ones.
        for (const AnimatorHistoryEntry& e : AnimatorOf(animator).History())
            if (e.kind == AnimatorHistoryEntry::Kind::Play)
                out.push_back(e.name + (std::get<bool>(e.value.data) ? ":started" : ":went on"));
        return out;
    }
};

// One row of the start-up table. The same letter set is compared with the big and the small forms,
// so a row can't describe a screen where the two differ.
struct StartCase {
    const char* name;
    json letterToShow;
    int ballonToShow;
    Active letters;   // letter indexes whose big and small forms end up showing
    Active balloons;  // balloon colours showing
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class LettersStartTest : public LetterScreenTest,
                         public ::testing::WithParamInterface<StartCase> {};

// One frame is run after loading, then the whole set of showing objects is compared, not just the
// expected one. A second letter or balloon left on would fail as surely as a missing one. The
// empty error list shows that codes outside the range are ignored without a log line.
TEST_P(LettersStartTest, ShowsTheScreensLetterAndBalloonAndHidesTheExample) {
    const StartCase& c = GetParam();
    ScreenOptions o;
    o.letterToShow = c.letterToShow;
    o.ballonToShow = c.ballonToShow;
    AddLettersScreen(o);
    Load();
    Step();
    EXPECT_EQ(ActiveLettered("Learn"), c.letters);
    EXPECT_EQ(ActiveLettered("Learn", "Small"), c.letters);
    EXPECT_EQ(ActiveBalloonPairs(), c.balloons);
    EXPECT_FALSE(IsActive("LearnEXAMPLE"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The letter index is the character code minus 65: "Z" is 90 and gives 25, 77 gives 12. "@" is 64
// and "[" is 91, the two codes just outside the range, and lower case lies further up, so these
// select nothing. In the "a" row balloon 3 still appears, so a code without a letter does not stop
// the balloon from being chosen.
INSTANTIATE_TEST_SUITE_P(Codes, LettersStartTest,
                         ::testing::Values(StartCase{"FirstLetterFirstColour", "A", 1, {0}, {1}},
                                           StartCase{"LastLetterLastColour", "Z", 4, {25}, {4}},
                                           StartCase{"MiddleLetterAsNumber", 77, 2, {12}, {2}},
                                           StartCase{"LowerCaseSelectsNothing", "a", 3, {}, {3}},
                                           StartCase{"BracketAfterZSelectsNothing", "[", 0, {}, {}},
                                           StartCase{"AtBeforeASelectsNothing", "@", 5, {}, {}},
                                           StartCase{"UnsetCodeSelectsNothing", 0, -1, {}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FrameCase {
    const char* name;
    bool balloonsShowing;
    std::optional<bool> noonButton;
    std::optional<bool> disableNext;
    bool handAfter;
    // Read only if disableNext holds a value. The row without the next button still has to fill
    // this place, and its false is never compared.
    bool disableNextAfter;  // when set
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class LettersFrameTest : public LetterScreenTest,
                         public ::testing::WithParamInterface<FrameCase> {};

// Three frames are run because the rule is applied again in each one, and the result has to hold
// still. With balloons showing, nothing changes whatever the noon button does. With them gone, the
// hint and the next button are hidden, and a noon button that is also gone brings back the hint
// but not the next button.
TEST_P(LettersFrameTest, HandHintFollowsTheBalloonsAndTheNoonButton) {
    const FrameCase& c = GetParam();
    ScreenOptions o;
    o.balloonsShowing = c.balloonsShowing;
    o.noonButton = c.noonButton;
    o.disableNext = c.disableNext;
    AddLettersScreen(o);
    Load();
    Step(3);
    EXPECT_EQ(IsActive("HandToCntrol"), c.handAfter);
    if (c.disableNext) {
        EXPECT_EQ(IsActive("DisablNextNoonButton"), c.disableNextAfter);
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LettersFrameTest,
    ::testing::Values(FrameCase{"BalloonsShowingLeaveAllBe", true, true, true, true, true},
                      FrameCase{"BalloonsGoneHideHintAndNext", false, true, true, false, false},
                      FrameCase{"BalloonsGoneWithoutNextButton", false, std::nullopt, std::nullopt,
                                false, false},
                      FrameCase{"NoonButtonGoneBringsHintBack", false, false, true, true, false},
                      FrameCase{"NoonButtonGoneWhileBalloonsShow", true, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The end state alone can't show this behaviour: a hint that was never touched would also be
// showing at the end. The probe's journal reveals the switching in between.
TEST_F(LetterScreenTest, HintIsHiddenAndShownAgainInEveryFrame) {
    ScreenOptions o;
    o.balloonsShowing = false;
    o.noonButton = false;
    AddLettersScreen(o);
    Load();
    Step();
    // Drops what loading and the first frame wrote, so the list below covers exactly the two
    // frames that follow.
    testkit::Probe::Journal().clear();
    Step(2);
    std::vector<std::string> switches;
    // "able" is found in both "Disable" and "Enable", so one search keeps the two kinds of entry
    // in their order and drops the rest of the journal.
    for (const std::string& entry : testkit::Probe::Journal())
        if (entry.find("able") != std::string::npos) switches.push_back(entry);
    // Two entries for each frame, off before on. The reverse order would leave the hint hidden
    // when the frame ends.
    EXPECT_EQ(switches,
              (std::vector<std::string>{"HandToCntrol.p:Disable", "HandToCntrol.p:Enable",
                                        "HandToCntrol.p:Disable", "HandToCntrol.p:Enable"}));
    EXPECT_TRUE(IsActive("HandToCntrol"));
}

// A single frame is enough: the hidden LastBallonGlobal is noticed in the first update, and both
// animators have left Idle by the end of it.
TEST_F(LetterScreenTest, LastBalloonsGoneStartTheFinalDanceOnBothAnimators) {
    ScreenOptions o;
    o.lastBalloons = false;
    AddLettersScreen(o);
    Load();
    Step();
    EXPECT_EQ(AnimatorOf("GlobalLettersAnimator").CurrentStateName(), "LearnStarAnim2");
    EXPECT_EQ(AnimatorOf("LearnIconAnimator").CurrentStateName(), "LearnIconDance");
    EXPECT_EQ(AnimatorOf("HandAnimator").CurrentStateName(), "Idle") << "no operation reads it";
}

TEST_F(LetterScreenTest, FinalDanceWithoutIconAnimatorPlaysOnTheLettersOnly) {
    ScreenOptions o;
    o.lastBalloons = false;
    // Leaves out the animator and its field together. The empty error list below shows that the
    // script passes over the gap, and the letters must dance all the same.
    o.iconAnimator = false;
    AddLettersScreen(o);
    Load();
    Step();
    EXPECT_EQ(AnimatorOf("GlobalLettersAnimator").CurrentStateName(), "LearnStarAnim2");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The parameter is the option itself, passed straight on to lastBalloons. Only true and null
// belong here, since false is the value that starts the dance.
class NoFinalDanceTest : public LetterScreenTest,
                         public ::testing::WithParamInterface<std::optional<bool>> {};

TEST_P(NoFinalDanceTest, NoDanceWhileTheLastBalloonsShowOrAreNotListed) {
    ScreenOptions o;
    o.lastBalloons = GetParam();
    AddLettersScreen(o);
    Load();
    Step(5);
    EXPECT_EQ(AnimatorOf("GlobalLettersAnimator").CurrentStateName(), "Idle");
    EXPECT_EQ(AnimatorOf("LearnIconAnimator").CurrentStateName(), "Idle");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// In the name function an optional used as a condition asks whether it holds a value, not whether
// that value is true. The entry holding true is named Showing and the empty one NotListed.
INSTANTIATE_TEST_SUITE_P(LastBalloons, NoFinalDanceTest,
                         ::testing::Values(std::optional<bool>(true), std::optional<bool>()),
                         [](const auto& info) { return info.param ? "Showing" : "NotListed"; });

// The dance is asked for again every frame; each request for the state
// already playing lets it go on, so its clip time grows and its event (a
// tenth of a second in) is reached once.
TEST_F(LetterScreenTest, RepeatedDanceRequestsDoNotRestartTheDance) {
    ScreenOptions o;
    o.lastBalloons = false;
    AddLettersScreen(o);
    Load();
    // Long enough for the event to be passed and for thirty requests to pile up on each animator.
    Step(30);
    for (const char* animator : {"GlobalLettersAnimator", "LearnIconAnimator"}) {
        SCOPED_TRACE(animator);
        // The time must add up over all thirty steps. If each request restarted the state, it
        // would never grow beyond what one step adds.
        EXPECT_NEAR(AnimatorOf(animator).StateTime(), 30 * dt, 1e-4);
        EXPECT_EQ(Find(animator).GetComponent<testkit::Probe>()->ticks, 1);
        const std::vector<std::string> plays = Plays(animator);
        // An assertion that ends the test, because front() on an empty vector is undefined. One
        // request for each step also proves that the script really keeps asking, so the steady
        // clip time is not due to a single request.
        ASSERT_EQ(plays.size(), 30u);
        EXPECT_NE(plays.front().find(":started"), std::string::npos);
        for (size_t i = 1; i < plays.size(); ++i)
            EXPECT_NE(plays[i].find(":went on"), std::string::npos) << i;
    }
}

TEST_F(LetterScreenTest, LearnSoundPlaysEveryShowingBigLetterInAlphabeticalOrder) {
    ScreenOptions o;
    // Start-up shows C first and the test adds A afterwards, yet A is expected to play first. The
    // order comes from the alphabet, not from the order in which letters were switched on.
    o.letterToShow = "C";
    AddLettersScreen(o);
    Load();
    Step();
    Find("LearnA").SetActive(true);
    Find("LearnCSmall").SetActive(false);  // small forms play no part
    Call("LettersControl", "StartLearnSound");
    // Asked for one source, Played gives bare clip names. Without an argument, as in the effect
    // test, it puts the source's name in front.
    EXPECT_EQ(Played("SourceAlphabet"), (std::vector<std::string>{"LearnSoundA", "LearnSoundC"}));
    Call("LettersControl", "StartLearnSound");
    EXPECT_EQ(SourceEvents("SourceAlphabet"),
              (std::vector<std::string>{"start:LearnSoundA", "start:LearnSoundC",
                                        "start:LearnSoundA", "start:LearnSoundC"}))
        << "played over each other, never stopped";
}

// The lower-case code leaves every big letter hidden, so the loop over showing letters finds none,
// although all the clips are there.
TEST_F(LetterScreenTest, LearnSoundWithNoLetterShowingPlaysNothing) {
    ScreenOptions o;
    o.letterToShow = "a";
    AddLettersScreen(o);
    Load();
    Step();
    Call("LettersControl", "StartLearnSound");
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

TEST_F(LetterScreenTest, EffectSoundPlaysOnTheEffectSource) {
    AddLettersScreen({});
    Load();
    Step();
    Call("LettersControl", "StartEffectSound");
    // The source's name is part of the expected entry, so the same clip played on SourceAlphabet
    // would fail.
    EXPECT_EQ(Played(), std::vector<std::string>{"SourceEffect:EffectSound"});
}

TEST_F(LetterScreenTest, HandAnimationStartsTheHintWhenThereIsOne) {
    AddLettersScreen({});
    Load();
    Step();
    Call("LettersControl", "StartHandAnimation");
    EXPECT_EQ(AnimatorOf("PrevHandAnimator").CurrentStateName(), "Hand2LearnOn");
}

// The call must pass without a log line. There is no state to compare, since the animator was
// never created.
TEST_F(LetterScreenTest, HandAnimationWithoutHintDoesNothing) {
    ScreenOptions o;
    o.prevHandAnimator = false;
    AddLettersScreen(o);
    Load();
    Step();
    Call("LettersControl", "StartHandAnimation");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The letter is a valid one, so "B" would be showing if start-up had reached that point. The empty
// set therefore fixes the order of the script's start-up: the example is hidden before the letter
// is chosen. Anything moved ahead of that step would run even on a screen without an example.
TEST_F(LetterScreenTest, MissingExampleEndsTheStartUpWithALogLine) {
    ScreenOptions o;
    o.example = false;
    o.letterToShow = "B";
    AddLettersScreen(o);
    Load();
    Step();
    const std::vector<std::string> errors = Errors();
    // Ends the test unless there is exactly one line, which keeps errors[0] below from reading an
    // empty vector.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LettersControl"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("LearnEXAMPLE"), std::string::npos) << errors[0];
    EXPECT_EQ(ActiveLettered("Learn"), Active{}) << "start-up ended at the missing reference";
    // The count is taken again after two more frames: still one means that the failed start-up is
    // not tried again and the update adds no lines of its own.
    Step(2);
    EXPECT_EQ(Errors().size(), 1u) << "the per-frame update still runs cleanly";
}

// ------------------------------------------------------------------ clone

struct CloneCase {
    const char* name;
    json code;
    Active letters;
};

void PrintTo(const CloneCase& c, std::ostream* os) {
    *os << c.name;
}

class CloneTest : public LessonScene, public ::testing::WithParamInterface<CloneCase> {};

// This script gets nothing but the code and the 26 letters. It follows the same range rule as the
// full screen: "A" is index 0, "Z" is 25, and "z" and "[" leave the set empty.
TEST_P(CloneTest, ShowsTheScreensLetterInTheSecondSet) {
    json f = {{"LetterToShow", GetParam().code}};
    AddLettered(f, "Learn");
    AddScript("LettersControlClone", f);
    Load();
    Step();
    EXPECT_EQ(ActiveLettered("Learn"), GetParam().letters);
}

INSTANTIATE_TEST_SUITE_P(Codes, CloneTest,
                         ::testing::Values(CloneCase{"A", "A", {0}}, CloneCase{"Z", "Z", {25}},
                                           CloneCase{"LowerCase", "z", {}},
                                           CloneCase{"Bracket", "[", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------- newer letter screen

class NewLetterTest : public LessonScene {
  protected:
    // Builds the smaller screen. Without a source the field is left out altogether. The letter
    // named by unsetLetter still exists in the scene, hidden, but the script is given no reference
    // to it, so a test can see that it is not found by its name.
    void AddNewLetterScreen(json code, bool withSource = true,
                            const std::string& unsetLetter = "") {
        json f = {{"LetterToShow", code}};
        if (withSource) {
            AddSource("SourceLearn");
            f["SourceLearn"] = Ref("SourceLearn");
        }
        for (int i = 0; i < 26; ++i) {
            const std::string name = "Letter_" + Letter(i);
            if (Letter(i) == unsetLetter)
                AddObject(name, false);
            else
                AddField(f, name, false);
        }
        // Clips are added for all 26 letters, including one whose object is unset. Silence in that
        // case is therefore due to the missing object, not to a missing clip.
        AddLetteredClips(f, "Letter_Sound");
        AddScript("NewLetterControl", f);
    }
};

// The letter is hidden by hand between two frames and has to be back after the second. A script
// that chose its letter only at start-up would pass the first check and fail the last.
TEST_F(NewLetterTest, KeepsItsLetterShowingEveryFrame) {
    AddNewLetterScreen("B");
    Load();
    Step();
    EXPECT_EQ(ActiveLettered("Letter_"), Active{1});
    Find("Letter_B").SetActive(false);
    Step();
    EXPECT_EQ(ActiveLettered("Letter_"), Active{1});
}

// The first call logs no stop because nothing is playing yet. The second cuts off the running clip
// before starting it anew, unlike StartLearnSound on the full screen, which lets the clips
// overlap.
TEST_F(NewLetterTest, SpeaksItsLetterAfterStoppingTheSource) {
    AddNewLetterScreen("B");
    Load();
    Step();
    Call("NewLetterControl", "StratLearnSound");
    Call("NewLetterControl", "StratLearnSound");
    EXPECT_EQ(SourceEvents("SourceLearn"),
              (std::vector<std::string>{"start:Letter_SoundB", "stop", "start:Letter_SoundB"}));
}

// The code is valid and source and clip are present, so only the missing reference can keep the
// screen silent. Two frames and a button press must all pass without an error.
TEST_F(NewLetterTest, UnsetLetterObjectSelectsNothing) {
    AddNewLetterScreen("B", true, "B");
    Load();
    Step(2);
    Call("NewLetterControl", "StratLearnSound");
    EXPECT_EQ(ActiveLettered("Letter_"), Active{});
    EXPECT_EQ(Played(), std::vector<std::string>{});
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(NewLetterTest, LowerCaseCodeSelectsNothing) {
    AddNewLetterScreen("b");
    Load();
    Step();
    Call("NewLetterControl", "StratLearnSound");
    EXPECT_EQ(ActiveLettered("Letter_"), Active{});
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

// Showing the letter does not depend on the source. "Q" is 81, and 81 - 65 gives index 16.
TEST_F(NewLetterTest, WithoutSourceTheLetterStillShowsAndNothingPlays) {
    AddNewLetterScreen("Q", false);
    Load();
    Step();
    Call("NewLetterControl", "StratLearnSound");
    EXPECT_EQ(ActiveLettered("Letter_"), Active{16});
    EXPECT_EQ(Played(), std::vector<std::string>{});
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

struct ButtonCase {
    const char* name;
    json code;
    const char* operation;
    bool withSource;
    // Entries in the form "source:clip", or none when the code or the missing source rules a sound
    // out.
    std::vector<std::string> played;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class NewButtonsTest : public LessonScene, public ::testing::WithParamInterface<ButtonCase> {};

// The letter objects are left unset: the clip follows the code alone.
TEST_P(NewButtonsTest, PlaysTheCodesClipOfTheButton) {
    const ButtonCase& c = GetParam();
    json f = {{"LetterToShow", c.code}};
    if (c.withSource) {
        AddSource("SourceLearn");
        f["SourceLearn"] = Ref("SourceLearn");
    }
    // Gives each letter three clips, 78 in all, so that a wrong letter or a wrong suffix would
    // play another clip and show up in the comparison.
    for (int i = 0; i < 26; ++i)
        for (const char* suffix : {"", "_txt", "_Icon"}) {
            const std::string name = "Letter_Sound" + Letter(i) + suffix;
            f[name] = Clip(name);
        }
    AddScript("NewButtonsLearn", f);
    Load();
    // Called straight after loading, with no frame run in between. The button has to work out its
    // clip from the code at the time of the press.
    Call("NewButtonsLearn", c.operation);
    EXPECT_EQ(Played(), c.played);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NewButtonsTest,
    ::testing::Values(
        ButtonCase{"TxtOfZ", "Z", "StratTxtSound", true, {"SourceLearn:Letter_SoundZ_txt"}},
        ButtonCase{"IconOfA", "A", "StratIconSound", true, {"SourceLearn:Letter_SoundA_Icon"}},
        ButtonCase{"SoundOfM", "M", "StratLearnSound", true, {"SourceLearn:Letter_SoundM"}},
        ButtonCase{"LowerCaseNothing", "m", "StratLearnSound", true, {}},
        ButtonCase{"NoSourceSound", "M", "StratLearnSound", false, {}},
        ButtonCase{"NoSourceTxt", "M", "StratTxtSound", false, {}},
        ButtonCase{"NoSourceIcon", "M", "StratIconSound", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lessontest
