// Balloon checks: the stages of each item read back from the A and B
// objects, the different scans of the three controllers, and the sounds.
#include <gtest/gtest.h>

#include "tests/lessons/lesson_scene.h"

namespace lessontest {
namespace {

// One row of the table: which objects are on at the start, the operations called in order, and
// what must be on and have been played afterwards. Active holds item numbers counted from 1, so
// {3} for al means that only AL3 is on.
struct CheckCase {
    const char* name;
    const char* type;
    bool intro;
    Active al, bl;
    std::vector<const char*> operations;
    bool introAfter;
    Active alAfter, blAfter;
    Active balloonsShown;  // items whose Ballon came on and BallonBob went off
    std::vector<std::string> played;
};

// GoogleTest finds this by its parameter type and prints the row's name in failure messages
// instead of its own rendering of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Items declared and items that take part, per controller.
int Declared(const std::string& type) {
    // This is the number of fields to fill, which can exceed the items that take part:
    // LearnControl2 gets 26 here but walks through only 19.
    return type == "NumberControl" ? 10 : 26;
}
bool HasBalloons(const std::string& type) {
    return type != "LearnControl2";
}

class BalloonCheckScene : public LessonScene {
  protected:
    // Builds a controller with the fields its type needs, starting from the given state. Load has
    // to follow before an operation can be called or a state read.
    void AddCheck(const std::string& type, bool intro, const Active& al, const Active& bl) {
        json f = json::object();
        AddSource("SourceAlphabet");
        f["SourceAlphabet"] = Ref("SourceAlphabet");
        AddField(f, "Intro", intro);
        const int n = Declared(type);
        AddNumbered(f, "AL", n, al);
        AddNumbered(f, "BL", n, bl);
        AddNumberedClips(f, "LearnSound", n);
        if (HasBalloons(type)) {
            AddNumbered(f, "Ballon", n, {});
            // Balloons start off and bobs on, the opposite of what a right answer leaves, so a
            // change in either one can be seen.
            Active all;
            for (int i = 1; i <= n; ++i) all.insert(i);
            AddNumbered(f, "BallonBob", n, all);
        } else {
            AddNumberedClips(f, "LearnSecondSound", n);
        }
        AddScript(type, f);
    }
};

class BalloonCheckTest : public BalloonCheckScene,
                         public ::testing::WithParamInterface<CheckCase> {};

// Sets up the starting state, runs the operations in order, then compares whole sets of active
// items. An object that was wrongly left on fails just as one that was not turned on.
TEST_P(BalloonCheckTest, MovesTheItemsItsScanFinds) {
    const CheckCase& c = GetParam();
    AddCheck(c.type, c.intro, c.al, c.bl);
    Load();
    for (const char* op : c.operations) Call(c.type, op);
    const int n = Declared(c.type);
    EXPECT_EQ(IsActive("Intro"), c.introAfter);
    EXPECT_EQ(ActiveNumbered("AL", n), c.alAfter);
    EXPECT_EQ(ActiveNumbered("BL", n), c.blAfter);
    if (HasBalloons(c.type)) {
        EXPECT_EQ(ActiveNumbered("Ballon", n), c.balloonsShown);
        // The bobs must be exactly the items whose balloon did not come on, so a balloon shown
        // without hiding its bob fails.
        Active bobs;
        for (int i = 1; i <= n; ++i)
            if (!c.balloonsShown.count(i)) bobs.insert(i);
        EXPECT_EQ(ActiveNumbered("BallonBob", n), bobs);
    }
    // Compared even when the row expects no sound, so an operation that plays something it should
    // not is noticed.
    EXPECT_EQ(Played("SourceAlphabet"), c.played);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

constexpr const char* kA = "AlphabetControl";
constexpr const char* kN = "NumberControl";
constexpr const char* kL = "LearnControl2";
constexpr const char* B = "LearnBCheck";
constexpr const char* A = "LearnACheck";
constexpr const char* BOff = "LearnBDisabled";
constexpr const char* Sound = "StarLearnSound";
constexpr const char* Second = "StarSecondLearnSound";

// Results build on the scan order. With B1 and B2 on, the alphabet's A check handles item 1, then
// item 2, which hides A1 again: only A2 stays, though both balloons came on. With the intro and A3
// on, its B check shows B1 and B4, while LearnControl2 stops after the intro and shows only B1.
// After the last item the alphabet goes to B1; NumberControl shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Checks, BalloonCheckTest,
    ::testing::Values(
        // Every match acts.
        CheckCase{"AlphabetIntroAndA3", kA, true, {3}, {}, {B}, false, {3}, {1, 4}, {}, {}},
        CheckCase{"AlphabetLastALeadsToB1", kA, false, {26}, {}, {B}, false, {26}, {1}, {}, {}},
        CheckCase{"AlphabetBCheckHidesEveryB", kA, false, {}, {2, 5}, {B}, false, {}, {}, {}, {}},
        CheckCase{
            "AlphabetEveryAMovesOn", kA, false, {2, 7}, {}, {B}, false, {2, 7}, {3, 8}, {}, {}},
        CheckCase{
            "AlphabetACheckB1AndB2", kA, false, {}, {1, 2}, {A}, false, {2}, {1, 2}, {1, 2}, {}},
        CheckCase{"AlphabetItem1HidesA26", kA, false, {26}, {1}, {A}, false, {1}, {1}, {1}, {}},
        CheckCase{"AlphabetSoundOfEveryB",
                  kA,
                  false,
                  {},
                  {2, 7},
                  {Sound},
                  false,
                  {},
                  {2, 7},
                  {},
                  {"LearnSound2", "LearnSound7"}},
        CheckCase{
            "AlphabetBDisabledHidesEveryB", kA, false, {4}, {3, 9}, {BOff}, false, {4}, {}, {}, {}},
        CheckCase{
            "AlphabetNothingActive", kA, false, {}, {}, {Sound, BOff, B, A}, false, {}, {}, {}, {}},
        CheckCase{"NumberIntroAndA3", kN, true, {3}, {}, {B}, false, {3}, {1, 4}, {}, {}},
        CheckCase{"NumberLastAEndsTheCheck", kN, false, {10}, {10}, {B}, false, {10}, {}, {}, {}},
        CheckCase{"NumberA9LeadsToB10", kN, false, {9}, {}, {B}, false, {9}, {10}, {}, {}},
        CheckCase{"NumberItem1HidesA10", kN, false, {10}, {1}, {A}, false, {1}, {1}, {1}, {}},
        CheckCase{"NumberSoundOfEveryB",
                  kN,
                  false,
                  {},
                  {1, 10},
                  {Sound},
                  false,
                  {},
                  {1, 10},
                  {},
                  {"LearnSound1", "LearnSound10"}},
        // First match only, items 1 to 19.
        CheckCase{"LearnIntroStopsTheScan", kL, true, {3}, {}, {B}, false, {3}, {1}, {}, {}},
        CheckCase{"LearnA19LeadsToB1", kL, false, {19}, {}, {B}, false, {19}, {1}, {}, {}},
        CheckCase{"LearnFirstAOnlyMovesOn", kL, false, {3, 5}, {}, {B}, false, {3, 5}, {4}, {}, {}},
        CheckCase{"LearnA20TakesNoPart", kL, false, {20}, {}, {B}, false, {20}, {}, {}, {}},
        CheckCase{"LearnBCheckHidesFirstBOnly", kL, false, {}, {5, 7}, {B}, false, {}, {7}, {}, {}},
        CheckCase{"LearnACheckFirstBOnly", kL, false, {}, {1, 2}, {A}, false, {1}, {1, 2}, {}, {}},
        CheckCase{"LearnItem1HidesA19", kL, false, {19}, {1}, {A}, false, {1}, {1}, {}, {}},
        CheckCase{"LearnACheckHidesPreviousA", kL, false, {4}, {5}, {A}, false, {5}, {5}, {}, {}},
        CheckCase{"LearnACheckB20TakesNoPart", kL, false, {}, {20}, {A}, false, {}, {20}, {}, {}},
        CheckCase{"LearnSoundOfFirstB",
                  kL,
                  false,
                  {},
                  {3, 5},
                  {Sound},
                  false,
                  {},
                  {3, 5},
                  {},
                  {"LearnSound3"}},
        CheckCase{"LearnSecondSoundOfFirstB",
                  kL,
                  false,
                  {},
                  {3, 5},
                  {Second},
                  false,
                  {},
                  {3, 5},
                  {},
                  {"LearnSecondSound3"}},
        CheckCase{"LearnSoundB20TakesNoPart",
                  kL,
                  false,
                  {},
                  {20},
                  {Sound, Second},
                  false,
                  {},
                  {20},
                  {},
                  {}},
        CheckCase{
            "LearnBDisabledFirstOnly", kL, false, {}, {5, 7}, {BOff}, false, {}, {7}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A full pass through one controller. The item count is kept apart from Declared, because a
// controller can have fields for items its scan does not reach.
struct WalkCase {
    const char* type;
    int items;   // items the walk goes through
    bool wraps;  // B1 follows the last item
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.type;
}

// Shares the scene building with the table tests above but takes its own parameter type, so it
// needs its own fixture and suite.
class BalloonWalkTest : public BalloonCheckScene, public ::testing::WithParamInterface<WalkCase> {};

// Alternate B and A checks from the intro: exactly one item's object of the
// stage showing at each step, in order, then the wrap or the end.
TEST_P(BalloonWalkTest, AlternateChecksWalkTheItemsInOrder) {
    const WalkCase& c = GetParam();
    // Only the intro is on, so the first B check has to leave it and bring up item 1.
    AddCheck(c.type, true, {}, {});
    Load();
    const int n = Declared(c.type);
    for (int i = 1; i <= c.items; ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        Call(c.type, "LearnBCheck");
        // The set must hold just item i, which also shows that the B check switched off the
        // previous item's B stage.
        EXPECT_EQ(ActiveNumbered("BL", n), Active{i});
        // Played while B is showing, because the sound is chosen by the active B stage; this gives
        // one sound per item for the list compared at the end.
        Call(c.type, "StarLearnSound");
        Call(c.type, "LearnACheck");
        EXPECT_EQ(ActiveNumbered("AL", n), Active{i});
    }
    EXPECT_FALSE(IsActive("Intro"));
    // One B check past the last item: with 26 wrapping items it brings B1 back, while the 10 items
    // of NumberControl leave no B stage on.
    Call(c.type, "LearnBCheck");
    EXPECT_EQ(ActiveNumbered("BL", n), c.wraps ? Active{1} : Active{});
    if (c.wraps) {
        Call(c.type, "LearnACheck");
        // The A check on item 1 has to switch off the last item's A stage, as there is no item 0
        // before it.
        EXPECT_EQ(ActiveNumbered("AL", n), Active{1}) << "the last A stage goes with the wrap";
    }
    std::vector<std::string> expected;
    // The wrap plays no sound, so the list ends with the last item's clip.
    for (int i = 1; i <= c.items; ++i) expected.push_back("LearnSound" + std::to_string(i));
    EXPECT_EQ(Played("SourceAlphabet"), expected);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// The controller's type serves as the test name, so each type can appear only once in this list.
INSTANTIATE_TEST_SUITE_P(Walks, BalloonWalkTest,
                         ::testing::Values(WalkCase{kA, 26, true}, WalkCase{kN, 10, false},
                                           WalkCase{kL, 19, true}),
                         [](const auto& info) { return std::string(info.param.type); });

// BL4 is left out and BL6 is on. The scan passes BL1 to BL3, reports BL4 and ends there, so BL6 is
// never switched off. The scene leaves out sounds and balloons too, and the single expected error
// shows that this operation does not ask for them.
TEST_F(BalloonCheckScene, MissingItemObjectIsLoggedAndEndsTheCheckThere) {
    json f = json::object();
    AddField(f, "Intro", false);
    AddNumbered(f, "AL", 10, {});
    for (int i = 1; i <= 10; ++i)
        if (i != 4) AddField(f, "BL" + std::to_string(i), i == 6);
    AddScript(kN, f);
    Load();
    Call(kN, "LearnBDisabled");
    const std::vector<std::string> errors = Errors();
    // Stops the test unless there is exactly one error, because the lines below read errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // The message has to name the controller, the operation and the field, enough to find the gap
    // in the scene.
    EXPECT_NE(errors[0].find("NumberControl"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("LearnBDisabled"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("BL4"), std::string::npos) << errors[0];
    EXPECT_TRUE(IsActive("BL6")) << "the scan stopped at the missing item";
}

}  // namespace
}  // namespace lessontest
