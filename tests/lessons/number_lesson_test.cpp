// Number lessons: the number a screen's code selects, its sound, and the
// small swaps that move the lesson on.
#include <gtest/gtest.h>

#include "tests/lessons/case_tables.h"

namespace lessontest {
namespace {

struct NumberCase {
    const char* name;
    json code;
    // Doubles as the condition in the test: 0 turns both expected lists into empty ones.
    int number;  // 0: the code selects nothing
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

class NumberScreenTest : public LessonScene, public ::testing::WithParamInterface<NumberCase> {
  protected:
    // Works like the letter screen's builder, with 20 number objects and a clip for each. The
    // default of 0 for unsetNumber matches no object, since the loop starts at 1. A number that is
    // given there exists hidden in the scene but is not listed in the script's fields.
    void AddNumberScreen(json code, bool withSource = true, int unsetNumber = 0) {
        json f = {{"NumberToShow", code}};
        if (withSource) {
            AddSource("SourceLearn");
            f["SourceLearn"] = Ref("SourceLearn");
        }
        for (int k = 1; k <= 20; ++k) {
            const std::string name = "NUM_" + std::to_string(k);
            if (k == unsetNumber)
                AddObject(name, false);
            else
                AddField(f, name, false);
        }
        // Added for all 20 numbers, even one whose object is unset, with names such as
        // NUM_SOUND_3.
        AddNumberedClips(f, "NUM_SOUND_", 20);
        AddScript("New_Numbers_Control", f);
    }
};

// Checks the object and the sound against the same number, so the two can't drift apart. Code "K"
// must show NUM_20 and play NUM_SOUND_20. A code that selects nothing must leave all 20 hidden,
// stay silent and log no error.
TEST_P(NumberScreenTest, ShowsAndSpeaksTheNumberOfItsCode) {
    const NumberCase& c = GetParam();
    AddNumberScreen(c.code);
    Load();
    Step();
    Call("New_Numbers_Control", "StratNumberSound");
    // The choice is needed because Active{0} would be a set holding 0, not an empty one.
    EXPECT_EQ(ActiveNumbered("NUM_", 20), c.number ? Active{c.number} : Active{});
    EXPECT_EQ(Played("SourceLearn"),
              c.number ? std::vector<std::string>{"NUM_SOUND_" + std::to_string(c.number)}
                       : std::vector<std::string>{});
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Digits "1" to "9" stand for themselves and the letters go on from there: "A" is 10 and "K" is
// 20. As a number, 70 is "F", and 70 - 65 + 10 gives 15. The empty rows sit on the edges: "0" just
// below "1", ":" just after "9", "@" just before "A", and "L", which would be 21. Lower case is
// not folded to upper case.
INSTANTIATE_TEST_SUITE_P(
    Codes, NumberScreenTest,
    ::testing::Values(NumberCase{"One", "1", 1}, NumberCase{"Nine", "9", 9},
                      NumberCase{"AIsTen", "A", 10}, NumberCase{"KIsTwenty", "K", 20},
                      NumberCase{"FAsNumberIsFifteen", 70, 15}, NumberCase{"Zero", "0", 0},
                      NumberCase{"ColonAfterNine", ":", 0}, NumberCase{"AtBeforeA", "@", 0},
                      NumberCase{"LAfterK", "L", 0}, NumberCase{"LowerCase", "a", 0},
                      NumberCase{"Unset", 0, 0}),
    CaseName{});

// No frame is run before the calls, so the sound can't rely on an update having come first. The
// first press logs only a start; the second finds the clip running and stops it before starting it
// again. Two starts in a row would mean overlapping sounds.
TEST_F(NumberScreenTest, NumberSoundStopsTheSourceFirst) {
    AddNumberScreen("3");
    Load();
    Call("New_Numbers_Control", "StratNumberSound");
    Call("New_Numbers_Control", "StratNumberSound");
    EXPECT_EQ(SourceEvents("SourceLearn"),
              (std::vector<std::string>{"start:NUM_SOUND_3", "stop", "start:NUM_SOUND_3"}));
}

// Takes away the source and the object of number 5 at once, while the code stays valid. Both the
// update and the button have to get past their missing reference without a log line.
TEST_F(NumberScreenTest, WithoutSourceOrNumberObjectNothingHappensAndNothingFails) {
    AddNumberScreen("5", false, 5);
    Load();
    Step();
    Call("New_Numbers_Control", "StratNumberSound");
    EXPECT_EQ(ActiveNumbered("NUM_", 20), Active{});
    EXPECT_EQ(Played(), std::vector<std::string>{});
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Each row gives the script, its objects, the operations called and the objects showing
// afterwards. Unlisted with true means showing but not given to the script, so it has to stay on.
// Next_NUMB treats its three objects separately: without NEXT_ANIME_ACTIVE the other two are still
// hidden, and nothing is left. NumberClick and Next_Anime are stricter: without the object to
// show, they leave the old one on, so the screen doesn't go blank. Next_Anime_First shows the
// number but keeps Learn_To_Hid.
INSTANTIATE_TEST_SUITE_P(
    NumberLessons, SwitchTest,
    ::testing::Values(
        SwitchCase{"NextNumbAllSteps",
                   "New_Numbers_Control",
                   {Off("NEXT_ANIME_ACTIVE"), On("PANEL_TO_HID"), On("HID_TO_HAND")},
                   {"Next_NUMB"},
                   {"NEXT_ANIME_ACTIVE"}},
        SwitchCase{"NextNumbWithoutFollowUp",
                   "New_Numbers_Control",
                   {Unlisted("NEXT_ANIME_ACTIVE"), On("PANEL_TO_HID"), On("HID_TO_HAND")},
                   {"Next_NUMB"},
                   {}},
        SwitchCase{"NextNumbWithoutPanel",
                   "New_Numbers_Control",
                   {Off("NEXT_ANIME_ACTIVE"), Unlisted("PANEL_TO_HID", true), On("HID_TO_HAND")},
                   {"Next_NUMB"},
                   {"NEXT_ANIME_ACTIVE", "PANEL_TO_HID"}},
        SwitchCase{"NextNumbWithoutHand",
                   "New_Numbers_Control",
                   {Off("NEXT_ANIME_ACTIVE"), On("PANEL_TO_HID"), Unlisted("HID_TO_HAND", true)},
                   {"Next_NUMB"},
                   {"NEXT_ANIME_ACTIVE", "HID_TO_HAND"}},
        SwitchCase{"ToHidHidesThePanelOnly",
                   "New_Numbers_Control",
                   {Off("NEXT_ANIME_ACTIVE"), On("PANEL_TO_HID"), On("HID_TO_HAND")},
                   {"TO_HID"},
                   {"HID_TO_HAND"}},
        SwitchCase{"ToHidWithoutPanel",
                   "New_Numbers_Control",
                   {Unlisted("PANEL_TO_HID", true)},
                   {"TO_HID"},
                   {"PANEL_TO_HID"}},
        SwitchCase{"NumberClickSwaps",
                   "Numbers_Control",
                   {Off("Num_Next_Anime"), On("Num_To_Hide"), Off("Next_Number_Learn")},
                   {"NumberClick"},
                   {"Num_Next_Anime"}},
        SwitchCase{"NumberClickWithoutFollowUp",
                   "Numbers_Control",
                   {Unlisted("Num_Next_Anime"), On("Num_To_Hide")},
                   {"NumberClick"},
                   {"Num_To_Hide"}},
        SwitchCase{"NumberClickWithoutNumber",
                   "Numbers_Control",
                   {Off("Num_Next_Anime"), Unlisted("Num_To_Hide", true)},
                   {"NumberClick"},
                   {"Num_To_Hide"}},
        SwitchCase{"NextNumberShowsTheNextLesson",
                   "Numbers_Control",
                   {Off("Num_Next_Anime"), On("Num_To_Hide"), Off("Next_Number_Learn")},
                   {"Next_Number"},
                   {"Num_To_Hide", "Next_Number_Learn"}},
        SwitchCase{"NextNumberWithoutLesson",
                   "Numbers_Control",
                   {Unlisted("Next_Number_Learn")},
                   {"Next_Number"},
                   {}},
        SwitchCase{"NextAnimeSwaps",
                   "Number_Next_Anime",
                   {On("Learn_To_Hid"), Off("Num_To_Active")},
                   {"Next_Anime"},
                   {"Num_To_Active"}},
        SwitchCase{"NextAnimeWithoutNumber",
                   "Number_Next_Anime",
                   {On("Learn_To_Hid"), Unlisted("Num_To_Active")},
                   {"Next_Anime"},
                   {"Learn_To_Hid"}},
        SwitchCase{"NextAnimeWithoutLesson",
                   "Number_Next_Anime",
                   {Unlisted("Learn_To_Hid", true), Off("Num_To_Active")},
                   {"Next_Anime"},
                   {"Learn_To_Hid"}},
        SwitchCase{"NextAnimeFirstHidesNothing",
                   "Number_Next_Anime",
                   {On("Learn_To_Hid"), Off("Num_To_Active")},
                   {"Next_Anime_First"},
                   {"Learn_To_Hid", "Num_To_Active"}},
        SwitchCase{"NextAnimeFirstWithoutNumber",
                   "Number_Next_Anime",
                   {On("Learn_To_Hid"), Unlisted("Num_To_Active")},
                   {"Next_Anime_First"},
                   {"Learn_To_Hid"}},
        SwitchCase{"HandOn", "Hand_Number", {Off("Hand_Click")}, {"Hand_On"}, {"Hand_Click"}},
        SwitchCase{"HandOnWithoutHand", "Hand_Number", {Unlisted("Hand_Click")}, {"Hand_On"}, {}}),
    CaseName{});

// Of the ten AL objects, 1 and 3 are showing, so their clips start in number order on the one
// source, with no stop between them. LearnIconSound10 is there as a check: its clip exists, but
// object 10 is hidden and it must stay silent. In the second row nothing shows, so the single clip
// on hand is not played and the event list is empty.
INSTANTIATE_TEST_SUITE_P(NumberLessons, SoundTest,
                         ::testing::Values(SoundCase{"IconSoundOfEveryShowingNumber",
                                                     "IconSoundNumber",
                                                     {Off("SourceAlphabet")},
                                                     {"LearnIconSound1", "LearnIconSound3",
                                                      "LearnIconSound10"},
                                                     {"StarLearnIconSound"},
                                                     {"SourceAlphabet:start:LearnIconSound1",
                                                      "SourceAlphabet:start:LearnIconSound3"},
                                                     NumberedObjects("AL", 10, {1, 3})},
                                           SoundCase{"IconSoundWithNothingShowing",
                                                     "IconSoundNumber",
                                                     {Off("SourceAlphabet")},
                                                     {"LearnIconSound1"},
                                                     {"StarLearnIconSound"},
                                                     {},
                                                     NumberedObjects("AL", 10, {})}),
                         CaseName{});

}  // namespace
}  // namespace lessontest
