// The tracing screen: the objects, names and parameters its scripts look
// up, the first shape's texts, and the buttons, pencils, reset question, win
// panels and back key wired to them.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scenes/scenes_kit.h"

namespace {

using scenes::json;

// The Game scene after it settled, the positions of its buttons taken from here.
const json& Shown() {
    // The static local runs the app once, on the first call, and every later caller gets the same
    // dump by reference. Tests that tap or trace start runs of their own and use this one only for
    // positions and for the look before any input.
    static const json dump = scenes::RunApp({"Game", 30});
    return dump;
}

// Positions come from the shared run without input because a test must fix its taps before its own
// run starts. An unknown name records a failure and yields a default point, so the calling test
// goes on.
scenes::Point CentreOf(const std::string& name) {
    const json* object = scenes::FindNamed(Shown(), name);
    EXPECT_NE(object, nullptr) << name;
    return object ? scenes::Centre(*object) : scenes::Point{};
}

// Returns null both when the object is missing and when it has no Animator. The tests dereference
// the result at once, so pass only names that the scene holds with an Animator.
const json* AnimatorOf(const json& dump, const std::string& name) {
    const json* object = scenes::FindNamed(dump, name);
    return object ? scenes::FindComponent(*object, "Animator") : nullptr;
}

// A name with a slash is looked up as a full path, any other by its bare name. A missing object
// counts as inactive, so an EXPECT_FALSE on the result also holds when the object is not there at
// all.
bool ActiveInHierarchy(const json& dump, const std::string& name) {
    const json* object = name.find('/') == std::string::npos ? scenes::FindNamed(dump, name)
                                                             : scenes::FindPath(dump, name);
    return object && (*object)["activeInHierarchy"].get<bool>();
}

// One row of the lookup table below. A row that lists parameters must list "Animator" among its
// components too, because the parameters are read from that component.
struct Needs {
    const char* name;
    std::vector<const char*> components;
    std::vector<const char*> parameters;  // animator bools
};

TEST(Game, HoldsWhatItsScriptsLookUp) {
    const json& dump = Shown();
    ASSERT_FALSE(dump.is_null());
    const Needs needs[] = {
        {"GameManager", {"GameManager"}, {}},
        {"UIEvents", {"UIEvents"}, {}},
        {"EscapeEvent", {"EscapeEvent"}, {}},
        {"AudioSources", {"AudioSources", "AudioSource"}, {}},
        {"Time", {"Timer", "Text"}, {}},
        {"Progress", {"Progress", "Image"}, {}},
        {"WhiteArea", {"Animator"}, {"Running"}},
        {"ResetConfirmDialog", {"Dialog", "Animator"}, {"On", "Off"}},
        {"YesButton", {"Button"}, {}},
        {"NoButton", {"Button"}, {}},
        {"NextButton", {"Button", "Animator"}, {"Select"}},
        {"Area", {"Area", "Animator"}, {"Running"}},
        {"WinDialog", {"WinDialog", "Animator"}, {"Running"}},
        {"FirstStarFading", {"Animator"}, {"Running"}},
        {"SecondStarFading", {"Animator"}, {"Running"}},
        {"ThirdStarFading", {"Animator"}, {"Running"}},
        {"Level", {"Text"}, {}},
        {"Hand", {"SpriteRenderer"}, {}},
        {"Confetti", {"ParticleEffect"}, {}},
    };
    for (const Needs& n : needs) {
        const json* object = scenes::FindNamed(dump, n.name);
        // A missing object ends the test here, since the checks below dereference it. A missing
        // component or parameter is only an EXPECT, so one run can report several of them.
        ASSERT_NE(object, nullptr) << n.name;
        for (const char* type : n.components)
            EXPECT_NE(scenes::FindComponent(*object, type), nullptr)
                << n.name << " has no " << type;
        for (const char* parameter : n.parameters)
            EXPECT_TRUE(
                scenes::FindComponent(*object, "Animator")->at("parameters").contains(parameter))
                << n.name << " has no animator parameter " << parameter;
    }
    // The table's row is satisfied by a single AudioSource, so the second one needs this count.
    EXPECT_GE(scenes::CountComponents(*scenes::FindNamed(dump, "AudioSources"), "AudioSource"), 2);

    // The message must sit directly under the dialog, carry the tag and have a Text, all three at
    // once. The count is compared with exactly 1, so a second matching object fails as well as
    // none.
    const json* dialog = scenes::FindNamed(dump, "ResetConfirmDialog");
    int messages = 0;
    for (const json& o : dump["objects"])
        if (o["path"] == (*dialog)["path"].get<std::string>() + "/Message" &&
            o["tag"] == "Message" && scenes::FindComponent(o, "Text"))
            ++messages;
    EXPECT_EQ(messages, 1);

    // Pencils are recognised by having both a Pencil and a Button, not by colour names, so an
    // added pencil is checked for RunScale without a change here. Six is a lower bound.
    int pencils = 0;
    for (const json& o : dump["objects"])
        if (scenes::FindComponent(o, "Pencil") && scenes::FindComponent(o, "Button")) {
            ++pencils;
            const json* animator = scenes::FindComponent(o, "Animator");
            ASSERT_NE(animator, nullptr) << o["path"];
            EXPECT_TRUE(animator->at("parameters").contains("RunScale")) << o["path"];
        }
    EXPECT_GE(pencils, 6);

    const json& camera = dump["camera"];
    // The size is half the view's height, so the camera shows 10 world units from bottom to top.
    EXPECT_EQ(camera["orthographicSize"], 5);
    EXPECT_EQ(scenes::FindNamed(dump, "Main Camera")->at("tag"), "MainCamera");
}

TEST(Game, OpensOnTheFirstShapeWithItsTexts) {
    const json& dump = Shown();
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_NE(scenes::FindPath(dump, "ShapeParent/A"), nullptr);
    EXPECT_EQ(scenes::TextOf(dump, "WriteText"), "Write the letter 'A'");
    EXPECT_EQ(scenes::TextOf(dump, "ShapeOrder"), "1/73");
    EXPECT_EQ(scenes::TextOf(dump, "Message"), "Reset Shape A ?");
    // The chosen pencil stands out from the start.
    EXPECT_TRUE(AnimatorOf(dump, "Blue")->at("parameters")["RunScale"].get<bool>());
    // The first shape's name is spoken.
    bool spoken = false;
    // The clip may stand anywhere in the list, so other sounds before or after it do not matter.
    for (const json& s : dump["sounds"]) spoken = spoken || s["clip"] == "letter_A";
    EXPECT_TRUE(spoken);
}

TEST(Game, TracingTheShapeShowsTheWinPanels) {
    scenes::Run run{"Game", 0};
    // The strokes are aimed with the shared run's positions, and the returned frame tells how long
    // the input lasts. The 150 frames after it, two and a half seconds at 60 a second, let the
    // stars, sounds and panels play out before the dump is taken.
    run.frames = scenes::AddStraightStrokes(run.events, Shown(), 3, 40) + 150;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    // The default of -1 keeps a key that was never stored apart from a stored count of 0.
    EXPECT_EQ(dump["prefs"].value("Numbers-Shape-0-Stars", -1), 3);
    EXPECT_TRUE(ActiveInHierarchy(dump, "TavoWin"));
    EXPECT_TRUE(ActiveInHierarchy(dump, "Confetti"));
    EXPECT_TRUE(ActiveInHierarchy(dump, "Canvas/Area/Shade"));
    EXPECT_EQ(AnimatorOf(dump, "WinDialog")->value("state", ""), "Shown");
    for (const char* star : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
        EXPECT_TRUE(AnimatorOf(dump, star)->at("parameters")["Running"].get<bool>()) << star;
    EXPECT_TRUE(AnimatorOf(dump, "NextButton")->at("parameters")["Select"].get<bool>());
    // Star sounds are counted, not just found: one for each of the three stars, so a sound played
    // twice fails too. For "completed" one occurrence is enough.
    int stars = 0;
    bool completed = false;
    for (const json& s : dump["sounds"]) {
        stars += s["clip"] == "star" ? 1 : 0;
        completed = completed || s["clip"] == "completed";
    }
    EXPECT_EQ(stars, 3);
    EXPECT_TRUE(completed);
}

TEST(Game, NextButtonAfterTheWinOpensTheSecondShape) {
    scenes::Run run{"Game", 0};
    // The tap waits 60 frames after the strokes. If they ended at frame 200, the tap would start
    // at 260, and the run would go on for 30 frames beyond the frame AddTap returns, so that the
    // second shape is up when the dump is taken.
    const int traced = scenes::AddStraightStrokes(run.events, Shown(), 3, 40) + 60;
    run.frames = scenes::AddTap(run.events, CentreOf("NextButton"), traced) + 30;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_NE(scenes::FindPath(dump, "ShapeParent/B"), nullptr);
    EXPECT_EQ(scenes::TextOf(dump, "WriteText"), "Write the letter 'B'");
    EXPECT_EQ(scenes::TextOf(dump, "ShapeOrder"), "2/73");
    EXPECT_FALSE(ActiveInHierarchy(dump, "TavoWin"));
    // The button's highlight from the win must be gone again once the next shape is open.
    EXPECT_FALSE(AnimatorOf(dump, "NextButton")->at("parameters")["Select"].get<bool>());
}

// One answer to the reset question: the button to tap, the line it must leave in the log, and
// whether the stroke's fill goes back to 0 or stays at 1.
struct Answer {
    const char* button;
    const char* logLine;
    bool resets;  // the traced stroke empties again
};

class ResetQuestion : public ::testing::TestWithParam<Answer> {};

TEST_P(ResetQuestion, OpensAndEitherAnswerClosesIt) {
    const Answer& answer = GetParam();
    // Two runs are needed. The first stops with the dialog open, which is when its buttons can be
    // measured; the second replays the same events and adds the answer. This relies on equal
    // events leading to the same state in both runs.
    scenes::Run open{"Game", 0};
    const int traced = scenes::AddStraightStrokes(open.events, Shown(), 1, 40) + 40;
    open.frames = scenes::AddTap(open.events, CentreOf("ResetButton"), traced) + 30;
    const json asked = scenes::RunApp(open);
    ASSERT_FALSE(asked.is_null());
    EXPECT_EQ(AnimatorOf(asked, "ResetConfirmDialog")->value("state", ""), "Open");
    EXPECT_EQ(AnimatorOf(asked, "WhiteArea")->value("state", ""), "Shown");

    // The dialog's buttons are placed where the open dialog shows them.
    const json* button = scenes::FindNamed(asked, answer.button);
    ASSERT_NE(button, nullptr);
    scenes::Run run = open;
    // The answer's tap starts at the frame where the first run ended, so the dialog is open by
    // then. The 90 frames after it give the closing animations time to reach "Hidden".
    run.frames = scenes::AddTap(run.events, scenes::Centre(*button), open.frames) + 90;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    const auto& log = dump["log"];
    EXPECT_NE(std::find(log.begin(), log.end(), answer.logLine), log.end());
    EXPECT_EQ(AnimatorOf(dump, "ResetConfirmDialog")->value("state", ""), "Hidden");
    EXPECT_EQ(AnimatorOf(dump, "WhiteArea")->value("state", ""), "Hidden");
    const json* fill = scenes::FindPath(dump, "ShapeParent/A/Paths/Path-1-2/Fill");
    ASSERT_NE(fill, nullptr);
    // A missing fillAmount reads as -1, which matches neither expected value, so it cannot pass
    // for an emptied stroke.
    EXPECT_EQ(scenes::FindComponent(*fill, "Image")->value("fillAmount", -1.0f),
              answer.resets ? 0.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    YesAndNo, ResetQuestion,
    ::testing::Values(Answer{"YesButton", "Reset Confirm Dialog : Yes button clicked", true},
                      Answer{"NoButton", "Reset Confirm Dialog : No button clicked", false}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.button); });

TEST(Game, PencilTapChoosesItsColour) {
    scenes::Run run{"Game", 0};
    run.frames = scenes::AddTap(run.events, CentreOf("Red"), 40) + 30;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    // Blue is the pencil chosen at the start, so the two checks together show that the choice
    // moved from Blue to Red and did not merely add Red.
    EXPECT_TRUE(AnimatorOf(dump, "Red")->at("parameters")["RunScale"].get<bool>());
    EXPECT_FALSE(AnimatorOf(dump, "Blue")->at("parameters")["RunScale"].get<bool>());
    const json* order = scenes::FindComponent(*scenes::FindNamed(dump, "ShapeOrder"), "Text");
    const json* before = scenes::FindComponent(*scenes::FindNamed(Shown(), "ShapeOrder"), "Text");
    // The colour is compared with the shared run's, where Blue is still chosen, so the test does
    // not depend on any pencil's exact colour.
    EXPECT_NE((*order)["color"], (*before)["color"]);
}

TEST(Game, BackKeyLeadsToTheAlbum) {
    scenes::Run run{"Game", 80};
    // The key comes at frame 40 of 80, leaving 40 frames for the album to replace the scene.
    run.events.push_back({{"frame", 40}, {"type", "key"}, {"key", "back"}});
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(dump["scene"], "Album");
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
}

}  // namespace

namespace {

struct TopBarCase {
    const char* button;
    const char* sound;  // played after the tap; empty: none expected
    const char* scene;  // the scene after the tap
};

class TopBar : public ::testing::TestWithParam<TopBarCase> {};

TEST_P(TopBar, ButtonReachesItsOperation) {
    const TopBarCase& c = GetParam();
    scenes::Run run{"Game", 0};
    // The shape's name is also spoken when the scene opens, so "letter_A" counts only if it starts
    // after the tap: 60 frames / 60.0 = 1.0 second.
    constexpr int kTap = 60;
    run.frames = scenes::AddTap(run.events, CentreOf(c.button), kTap) + 30;
    const json dump = scenes::RunApp(run);
    ASSERT_FALSE(dump.is_null());
    EXPECT_EQ(scenes::ErrorLines(dump), std::vector<std::string>{});
    EXPECT_EQ(dump["scene"], c.scene);
    if (*c.sound) {
        bool played = false;
        for (const json& s : dump["sounds"])
            played = played || (s["clip"] == c.sound && s["time"].get<double>() > kTap / 60.0);
        EXPECT_TRUE(played) << c.sound;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, TopBar,
                         ::testing::Values(TopBarCase{"SpeechButton", "letter_A", "Game"},
                                           // The first shape has none before it.
                                           TopBarCase{"PreviousButton", "locked", "Game"},
                                           TopBarCase{"HomeButton", "", "Album"}),
                         [](const ::testing::TestParamInfo<TopBarCase>& info) {
                             // The button's name becomes the end of the test's name, so each case
                             // needs a different button, spelled with letters and digits only.
                             return std::string(info.param.button);
                         });

}  // namespace
