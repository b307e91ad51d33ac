// Lesson pagers: which panel the Next and Previous buttons show, found from
// the panels' own active flags, and the two companions that switch on the
// next element or the Next control.
#include <gtest/gtest.h>

#include "tests/lessons/lesson_scene.h"

namespace lessontest {
namespace {

struct PagerCase {
    const char* name;
    const char* type;
    // How many Learn objects the scene gets, numbered from 1. Learn_Cntrol is run with 26 and also
    // with 10, in both cases as the same script.
    int panels;
    bool startMarker;
    bool endMarker;
    Active active;                   // panels showing when the lesson opens
    // These panels exist in the scene, showing if they are also in active, but the script holds no
    // reference to them.
    Active unset;                    // panels the scene leaves empty
    std::vector<const char*> steps;  // "NextLearn" / "PrevLearn", in turn
    Active expected;
};

void PrintTo(const PagerCase& c, std::ostream* os) {
    *os << c.name;
}

class PagerTest : public LessonScene, public ::testing::WithParamInterface<PagerCase> {};

// Runs the steps one after another without a frame between them, so each has to find its starting
// point in the flags the step before left behind. Only the final set of showing panels is
// compared.
TEST_P(PagerTest, ShowsTheNeighbourOfTheFirstPanelShowing) {
    const PagerCase& c = GetParam();
    json fields = json::object();
    // Markers count by being set, not by their flags: keep them hidden.
    if (c.startMarker) AddField(fields, "START_PANNEL", false);
    if (c.endMarker) AddField(fields, "END_PANNEL", false);
    for (int n = 1; n <= c.panels; ++n) {
        const std::string name = "Learn" + std::to_string(n);
        if (c.unset.count(n))
            AddObject(name, c.active.count(n) > 0);  // present, not listed
        else
            AddField(fields, name, c.active.count(n) > 0);
    }
    AddScript(c.type, fields);
    Load();
    for (const char* step : c.steps) Call(c.type, step);
    EXPECT_EQ(ActiveNumbered("Learn", c.panels), c.expected);
    // A marker that was hidden at the start must still be hidden: the script may look whether it
    // is set but must not switch it on.
    if (c.startMarker) {
        EXPECT_FALSE(IsActive("START_PANNEL"));
    }
    if (c.endMarker) {
        EXPECT_FALSE(IsActive("END_PANNEL"));
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

constexpr const char* N = "NextLearn";
constexpr const char* P = "PrevLearn";

// Round brackets choose the constructor taking a count and a value, giving that many copies of the
// step.
std::vector<const char*> Repeat(const char* step, int times) {
    return std::vector<const char*>(static_cast<size_t>(times), step);
}

// Without markers Learn_Cntrol wraps between 26 and 1. An end marker makes Next go from 10 to 1,
// yet 11 still leads to 12; a start marker makes Prev go from 1 to 10. Each marker changes one
// direction only. With 3 and 5 showing, Next hides 3, shows 4 and leaves 5 alone. If 5 is unset,
// Next from 4 hides 4 and has nothing to show. An unset panel 2 is passed over even while showing,
// so 6 moves to 7.
INSTANTIATE_TEST_SUITE_P(
    Pagers, PagerTest,
    ::testing::Values(
        PagerCase{"NothingShowingNext", "Learn_Cntrol", 26, false, false, {}, {}, {N}, {}},
        PagerCase{"NothingShowingPrev", "Learn_Cntrol", 26, true, true, {}, {}, {P}, {}},
        PagerCase{"OnlyTheLowestMoves", "Learn_Cntrol", 26, false, false, {3, 5}, {}, {N}, {4, 5}},
        PagerCase{
            "OnlyTheLowestMovesBack", "Learn_Cntrol", 26, false, false, {3, 5}, {}, {P}, {2, 5}},
        PagerCase{"NoMarkersTenGoesOn", "Learn_Cntrol", 26, false, false, {10}, {}, {N}, {11}},
        PagerCase{"NoMarkersLastWraps", "Learn_Cntrol", 26, false, false, {26}, {}, {N}, {1}},
        PagerCase{"NoMarkersFirstWrapsBack", "Learn_Cntrol", 26, false, false, {1}, {}, {P}, {26}},
        PagerCase{
            "NoMarkersFullCycle", "Learn_Cntrol", 26, false, false, {1}, {}, Repeat(N, 26), {1}},
        PagerCase{"EndMarkerTenWraps", "Learn_Cntrol", 26, false, true, {10}, {}, {N}, {1}},
        PagerCase{
            "EndMarkerFirstStillBackTo26", "Learn_Cntrol", 26, false, true, {1}, {}, {P}, {26}},
        PagerCase{"EndMarkerWalksDownFrom26To10",
                  "Learn_Cntrol",
                  26,
                  false,
                  true,
                  {26},
                  {},
                  Repeat(P, 16),
                  {10}},
        PagerCase{"EndMarkerElevenGoesUp", "Learn_Cntrol", 26, false, true, {11}, {}, {N}, {12}},
        PagerCase{"EndMarker26Wraps", "Learn_Cntrol", 26, false, true, {26}, {}, {N}, {1}},
        PagerCase{"StartMarkerFirstBackToTen", "Learn_Cntrol", 26, true, false, {1}, {}, {P}, {10}},
        PagerCase{"StartMarkerTenGoesOn", "Learn_Cntrol", 26, true, false, {10}, {}, {N}, {11}},
        PagerCase{
            "BothMarkersTenCycle", "Learn_Cntrol", 10, true, true, {1}, {}, Repeat(N, 10), {1}},
        PagerCase{"BothMarkersTenCycleBack", "Learn_Cntrol", 10, true, true, {1}, {}, {P, P}, {9}},
        PagerCase{"EmptyTargetLeavesNothing", "Learn_Cntrol", 26, false, false, {4}, {5}, {N}, {}},
        PagerCase{
            "EmptyPanelIsNotCurrent", "Learn_Cntrol", 26, false, false, {2, 6}, {2}, {N}, {2, 7}},
        PagerCase{"TwelveLastWraps", "Learn_Control_2", 12, false, false, {12}, {}, {N}, {1}},
        PagerCase{"TwelveFirstWrapsBack", "Learn_Control_2", 12, false, false, {1}, {}, {P}, {12}},
        PagerCase{"TwelveSteps", "Learn_Control_2", 12, false, false, {5}, {}, {N, N, P}, {6}},
        PagerCase{"TenFirstWrapsBack", "Learn_Control_3", 10, false, false, {1}, {}, {P}, {10}},
        PagerCase{"TenLastWraps", "Learn_Control_3", 10, false, false, {10}, {}, {N}, {1}},
        PagerCase{
            "TenOnlyTheLowestMoves", "Learn_Control_3", 10, false, false, {7, 9}, {}, {P}, {6, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

class NextCompanionsTest : public LessonScene {};

// Only one object is set, and both operations are called. Together they must switch it on and log
// nothing, so an unset reference is skipped here without a line.
TEST_F(NextCompanionsTest, NextLSwitchesOnWhatIsSetAndSkipsWhatIsNot) {
    json fields = json::object();
    AddField(fields, "NextLearnAnime", false);
    AddObject("Unlisted", false);
    AddScript("Next_L", fields);
    Load();
    Call("Next_L", "Next_Letter_Active");
    Call("Next_L", "Next_Learn_Anime");
    EXPECT_TRUE(IsActive("NextLearnAnime"));
    EXPECT_FALSE(IsActive("Unlisted"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Checked after each call, because the control ends as it began: a script that did nothing would
// pass the last check.
TEST_F(NextCompanionsTest, NextControlSwitchesTheControlOnAndOff) {
    json fields = json::object();
    AddField(fields, "NextControl", false);
    AddScript("Next_Control", fields);
    Load();
    Call("Next_Control", "SetControlActive");
    EXPECT_TRUE(IsActive("NextControl"));
    Call("Next_Control", "SetControlDisab");
    EXPECT_FALSE(IsActive("NextControl"));
}

// Unlike Next_L, this script does not skip an unset reference: each call leaves one line. The
// hidden object "Next" has a similar name and must not be picked up in its place.
TEST_F(NextCompanionsTest, NextControlWithoutItsControlLogsTheMissingReferenceOnly) {
    AddObject("Next", false);
    AddScript("Next_Control", json::object());
    Load();
    Call("Next_Control", "SetControlActive");
    Call("Next_Control", "SetControlDisab");
    const std::vector<std::string> errors = Errors();
    // Stops here if the count is off, since the loop reads errors[0] and errors[1].
    ASSERT_EQ(errors.size(), 2u);
    const char* operations[] = {"SetControlActive", "SetControlDisab"};
    // The lines come in the order of the calls, so line i must name operation i, along with the
    // script and the field that was not set.
    for (size_t i = 0; i < 2; ++i) {
        const std::string& line = errors[i];
        const char* op = operations[i];
        EXPECT_NE(line.find("Next_Control"), std::string::npos) << line;
        EXPECT_NE(line.find(op), std::string::npos) << line;
        EXPECT_NE(line.find("NextControl"), std::string::npos) << line;
    }
    EXPECT_FALSE(IsActive("Next"));
}

}  // namespace
}  // namespace lessontest
