// Lesson resets, panel switches, decorations and dances.
#include <gtest/gtest.h>

#include "tests/lessons/case_tables.h"

namespace lessontest {
namespace {

// Both ends count, so Names("Learn", 1, 4, "_Anime1") gives Learn1_Anime1 to Learn4_Anime1. A from
// above to gives an empty set.
std::set<std::string> Names(const std::string& prefix, int from, int to,
                            const std::string& suffix = "") {
    std::set<std::string> out;
    for (int n = from; n <= to; ++n) out.insert(prefix + std::to_string(n) + suffix);
    return out;
}

// Builds an expected set from several runs when a number is missing in the middle, such as 1 to 4
// with 6 to 26. A name in two sets is kept once.
std::set<std::string> Join(std::initializer_list<std::set<std::string>> sets) {
    std::set<std::string> out;
    for (const auto& s : sets) out.insert(s.begin(), s.end());
    return out;
}

// Appends the lists in argument order through a fold over the comma operator. With no further list
// the fold does nothing and first comes back unchanged, as in HidAllPanelsReachesTwenty. Callers
// spell out std::vector<Placed>{...} because More can't be deduced from a bare braced list.
template <class... More>
std::vector<Placed> Concat(std::vector<Placed> first, More... more) {
    (first.insert(first.end(), more.begin(), more.end()), ...);
    return first;
}

// Both stages of every pair swapped (first off, second on), pair 5's first
// stage left out of the script.
std::vector<Placed> SwappedPairs() {
    std::vector<Placed> out;
    for (int i = 1; i <= 26; ++i) {
        const std::string n = std::to_string(i);
        // Learn5_Anime1 is in the scene but in no field of the script, so the reset can't turn it
        // on; the expected set for this case has no number 5.
        out.push_back(i == 5 ? Unlisted("Learn5_Anime1") : Off("Learn" + n + "_Anime1"));
        out.push_back(On("Learn" + n + "_Anime2"));
    }
    return out;
}

// A letter group mid-lesson: the third letter's marker and fixed forms showing.
std::vector<Placed> GroupMidLesson() {
    std::vector<Placed> out = {On("Main_Learn"), Off("L_Anime"), On("L_Anime2")};
    for (int k = 1; k <= 6; ++k) {
        const std::string n = std::to_string(k);
        // One marker is on, M_L3, so the reset has to move it back to M_L1.
        out.push_back(k == 3 ? On("M_L" + n) : Off("M_L" + n));
        out.push_back(k <= 3 ? Off("L" + n) : On("L" + n));
        out.push_back(On("L" + n + "_Fix"));
    }
    for (const char* name : {"Letters", "LettersToHid", "LettersIntro"})
        out.push_back(std::string(name) == "LettersToHid" ? On(name) : Off(name));
    return out;
}

// Each case gives a script, the objects around it, the operations called in turn and the names
// that must be active afterwards; a name left out must be off. Unlisted objects show that an unset
// field is skipped: in ResetLettersSkipsUnset L2 goes off, L6 stays on because no field names it,
// and L1 stays off for the same reason. ACTIVE_ALL_PANNEL turns on PANNEL1 to PANNEL4 and passes
// over the unset fifth, while HID_ALL_PANNEL goes on to PANNEL20.
INSTANTIATE_TEST_SUITE_P(
    Resets, SwitchTest,
    ::testing::Values(
        SwitchCase{"ResetAllPairsSkippingAnUnsetOne",
                   "ResetLearnAll",
                   SwappedPairs(),
                   {"ResetALL"},
                   Join({Names("Learn", 1, 4, "_Anime1"), Names("Learn", 6, 26, "_Anime1")})},
        SwitchCase{"ResetLetterGroup",
                   "Reset_All",
                   GroupMidLesson(),
                   {"Reset_All_Object"},
                   Join({{"M_L1", "L_Anime", "Letters", "LettersIntro"}, Names("L", 1, 6)})},
        SwitchCase{"ResetLetterGroupSkipsUnset",
                   "Reset_All",
                   {Unlisted("M_L1"), On("M_L2"), Unlisted("L2_Fix", true), Off("L4"),
                    Unlisted("LettersToHid", true)},
                   {"Reset_All_Object"},
                   {"L2_Fix", "L4", "LettersToHid"}},
        SwitchCase{"ResetLettersFirstOnly",
                   "Reset_Letter",
                   NumberedObjects("L", 6, {2, 3, 4, 5, 6}),
                   {"Reset_Letters"},
                   {"L1"}},
        SwitchCase{"ResetLettersSkipsUnset",
                   "Reset_Letter",
                   {Unlisted("L1"), On("L2"), Off("L3"), Unlisted("L6", true)},
                   {"Reset_Letters"},
                   {"L6"}},
        SwitchCase{"ShowFix",
                   "Show_FIx",
                   {Off("Show_Letter"), On("Hid_Letter")},
                   {"Show_Fix"},
                   {"Show_Letter", "Hid_Letter"}},
        SwitchCase{
            "HideLetter", "Show_FIx", {Off("Show_Letter"), On("Hid_Letter")}, {"Hide_Letter"}, {}},
        SwitchCase{"ShowFixAndHideWithoutObjects",
                   "Show_FIx",
                   {Unlisted("Show_Letter"), Unlisted("Hid_Letter", true)},
                   {"Show_Fix", "Hide_Letter"},
                   {"Hid_Letter"}},
        SwitchCase{"ActivePanelsOneByOne",
                   "TO_ACTIVE",
                   NumberedObjects("PANNEL", 5, {}),
                   {"ACTIVE_PANNEL2", "ACTIVE_PANNEL5"},
                   {"PANNEL2", "PANNEL5"}},
        SwitchCase{"ActiveFirstAndThirdPanels",
                   "TO_ACTIVE",
                   NumberedObjects("PANNEL", 5, {}),
                   {"ACTIVE_PANNEL1", "ACTIVE_PANNEL3", "ACTIVE_PANNEL4"},
                   {"PANNEL1", "PANNEL3", "PANNEL4"}},
        SwitchCase{
            "ActiveAllPanels",
            "TO_ACTIVE",
            Concat(NumberedObjects("PANNEL", 4, {}), std::vector<Placed>{Unlisted("PANNEL5")},
                   std::vector<Placed>{Unlisted("PANNEL6")}),
            {"ACTIVE_ALL_PANNEL"},
            Names("PANNEL", 1, 4)},
        SwitchCase{"HidPanelsOneByOne",
                   "TO_HID",
                   NumberedObjects("PANNEL", 20, {1, 2, 3, 4, 5, 6}),
                   {"HID_PANNEL1", "HID_PANNEL4"},
                   {"PANNEL2", "PANNEL3", "PANNEL5", "PANNEL6"}},
        SwitchCase{"HidSecondAndFifthPanels",
                   "TO_HID",
                   NumberedObjects("PANNEL", 20, {2, 3, 5}),
                   {"HID_PANNEL2", "HID_PANNEL5"},
                   {"PANNEL3"}},
        SwitchCase{"HidAllPanelsReachesTwenty",
                   "TO_HID",
                   Concat(NumberedObjects("PANNEL", 20, {1, 6, 12, 20})),
                   {"HID_ALL_PANNEL"},
                   {}},
        SwitchCase{"HidAllPanelsSkipsUnset",
                   "TO_HID",
                   Concat(NumberedObjects("PANNEL", 19, {1, 19}),
                          std::vector<Placed>{Unlisted("PANNEL20", true)}),
                   {"HID_ALL_PANNEL"},
                   {"PANNEL20"}}),
    CaseName{});

// All twenty fields are set here, so the missing HID_PANNEL6 comes from the script's list of
// operations and not from an empty field. The activating operations belong to TO_ACTIVE, so the
// hider doesn't answer to ACTIVE_PANNEL1.
TEST_F(SwitchTest, PanelHiderHasSingleOperationsForTheFirstFivePanelsOnly) {
    json f = json::object();
    AddNumbered(f, "PANNEL", 20, {6});
    AddScript("TO_HID", f);
    Load();
    auto* hider = Find("TO_HID").GetComponent<engine::Script>();
    EXPECT_TRUE(hider->HasOperation("HID_PANNEL5"));
    EXPECT_FALSE(hider->HasOperation("HID_PANNEL6"));
    EXPECT_FALSE(hider->HasOperation("ACTIVE_PANNEL1"));
}

// The same object under two fields shows the order of the reset's steps.
TEST_F(SwitchTest, LetterGroupResetRunsItsStepsInOrder) {
    // Serves both as L_Anime2, which goes off, and as L_Anime, which comes on. Off then on leaves
    // it active; the reverse order would leave it off.
    AddObject("Shared", true);
    AddObject("Marker", false);
    json f = {{"L_Anime2", Ref("Shared")}, {"L_Anime", Ref("Shared")}};
    // M_L2 off comes after M_L1 on; L2 on after M_L2 off; L2_Fix off after L2 on.
    f["M_L1"] = Ref("Marker");
    f["M_L2"] = Ref("Marker");
    // With L2 and L2_Fix on one object, on then off ends inactive; a reset that cleared the fixed
    // forms first would leave it on.
    AddObject("Letter", false);
    f["L2"] = Ref("Letter");
    f["L2_Fix"] = Ref("Letter");
    AddObject("Group", false);
    f["Letters"] = Ref("Group");
    f["Main_Learn"] = Ref("Group");
    AddScript("Reset_All", f);
    Load();
    Call("Reset_All", "Reset_All_Object");
    EXPECT_TRUE(IsActive("Shared")) << "L_Anime is activated after L_Anime2 is deactivated";
    EXPECT_FALSE(IsActive("Marker"));
    EXPECT_FALSE(IsActive("Letter"));
    EXPECT_FALSE(IsActive("Group")) << "Main_Learn is deactivated after Letters is activated";
}

// ------------------------------------------------------------- decorations

struct DecoCase {
    const char* name;
    // Numbers from 1 to 5: a holds the decorations whose A object is active at the start, b and bn
    // the same for B and BN. A {2} in b means Deco2B is on.
    Active a, b, bn;
    Active unset;  // decorations whose three fields the scene leaves empty
    const char* operation;
    Active aAfter, bAfter, bnAfter;
};

void PrintTo(const DecoCase& c, std::ostream* os) {
    *os << c.name;
}

class DecoTest : public LessonScene, public ::testing::WithParamInterface<DecoCase> {};

TEST_P(DecoTest, StepsTheDecorationsThroughTheirStages) {
    const DecoCase& c = GetParam();
    json f = json::object();
    for (int k = 1; k <= 5; ++k) {
        const std::string n = "Deco" + std::to_string(k);
        for (auto [suffix, active] :
             {std::pair<const char*, const Active&>{"A", c.a}, {"B", c.b}, {"BN", c.bn}}) {
            // An unset decoration still has its objects in the scene, in their starting state, so
            // a script that moved them anyway would be seen. Only the fields are withheld.
            if (c.unset.count(k))
                AddObject(n + suffix, active.count(k) > 0);
            else
                AddField(f, n + suffix, active.count(k) > 0);
        }
    }
    AddScript("DecoControl", f);
    Load();
    Call("DecoControl", c.operation);
    EXPECT_EQ(ActiveNumbered("Deco", 5, "A"), c.aAfter);
    EXPECT_EQ(ActiveNumbered("Deco", 5, "B"), c.bAfter);
    EXPECT_EQ(ActiveNumbered("Deco", 5, "BN"), c.bnAfter);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// DecoACheck moves each decoration one stage on: an active A goes off, B becomes A, and BN becomes
// B. Deco4 starting in BN ends in B, not in A, so one call must not carry it through two stages.
// DecoBNCheck leaves B alone and turns on the BN of the next number, 2 giving 3, and wraps from 5
// to 1. With nothing in B it changes nothing, so an A in 1 and a BN in 2 stay.
INSTANTIATE_TEST_SUITE_P(
    Decorations, DecoTest,
    ::testing::Values(
        DecoCase{"BToAAndBNToB", {}, {2}, {3}, {}, "DecoACheck", {2}, {3}, {}},
        DecoCase{"OldAGoesNewAStays", {1}, {2}, {}, {}, "DecoACheck", {2}, {}, {}},
        DecoCase{"NoTwoStagesInOneCall", {}, {}, {4}, {}, "DecoACheck", {}, {4}, {}},
        DecoCase{"EveryDecorationMoves", {1, 3}, {2, 4}, {5}, {}, "DecoACheck", {2, 4}, {5}, {}},
        DecoCase{"UnsetDecorationIsSkipped", {}, {2}, {}, {2}, "DecoACheck", {}, {2}, {}},
        DecoCase{"BReadiesTheNext", {}, {2}, {}, {}, "DecoBNCheck", {}, {2}, {3}},
        DecoCase{"FifthReadiesTheFirst", {}, {5}, {}, {}, "DecoBNCheck", {}, {5}, {1}},
        DecoCase{"EveryBReadiesItsNext", {}, {1, 3}, {}, {}, "DecoBNCheck", {}, {1, 3}, {2, 4}},
        DecoCase{"NothingInB", {1}, {}, {2}, {}, "DecoBNCheck", {1}, {}, {2}}),
    CaseName{});

// Only one of decoration 2's three fields is empty, which is an error, where a decoration with all
// three empty is skipped.
TEST_F(DecoTest, MissingObjectToSwitchIsLogged) {
    json f = json::object();
    for (int k = 1; k <= 5; ++k) {
        const std::string n = "Deco" + std::to_string(k);
        AddField(f, n + "A", false);
        // Deco1B is the one active B, so DecoBNCheck reaches for the BN of decoration 2, the field
        // left out below.
        AddField(f, n + "B", k == 1);
        if (k != 2) AddField(f, n + "BN", false);
    }
    AddScript("DecoControl", f);
    Load();
    Call("DecoControl", "DecoBNCheck");
    const std::vector<std::string> errors = Errors();
    // One line only: the other decorations have nothing in B and need no BN.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("DecoControl"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Deco2BN"), std::string::npos) << errors[0];
}

// ------------------------------------------------------------------ dances

class DanceTest : public LessonScene {};

// An empty animator field is skipped without a log line, and the letters after it still start.
TEST_F(DanceTest, LetterDanceStartsOnEverySetAnimator) {
    json f = json::object();
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "Letter" + std::to_string(i);
        AddAnimator(name);
        // Letter7 has an animator in the scene but no field, so it must not reach the dance state.
        if (i != 7) f[name] = Ref(name);
    }
    AddScript("LetterDanceControl", f);
    Load();
    Call("LetterDanceControl", "StartLetterDance");
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(AnimatorOf("Letter" + std::to_string(i)).CurrentStateName() == "LetterDance",
                  i != 7)
            << i;
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(DanceTest, DanceAnimationPlaysItsState) {
    AddAnimator("Dancer");
    AddScript("PlayAnimation", {{"AnimatorDance", Ref("Dancer")}});
    Load();
    Call("PlayAnimation", "StartDanceAnimation");
    EXPECT_EQ(AnimatorOf("Dancer").CurrentStateName(), "LearnStarAnim");
}

// PlayAnimation needs its one animator, unlike the twenty optional ones of LetterDanceControl: the
// empty field gives a log line naming script, operation and field.
TEST_F(DanceTest, DanceAnimationWithoutAnimatorIsLogged) {
    AddScript("PlayAnimation", json::object());
    Load();
    Call("PlayAnimation", "StartDanceAnimation");
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlayAnimation"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("StartDanceAnimation"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("AnimatorDance"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace lessontest
