// The scene contract of the lesson scripts: the field names in their declared
// order (families declared per item stay interleaved) and the operation names
// the scenes bind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/reflect.h"
#include "lessons/register.h"

namespace {

using Names = std::vector<std::string>;

std::string Num(int n) {
    return std::to_string(n);
}
std::string Let(int i) {
    return std::string(1, static_cast<char>('A' + i));
}

// name(i) for i = from ... to, appended.
void Each(Names& out, int from, int to, const std::function<Names(int)>& names) {
    // All names of one i are appended before the next i, which is what interleaves families: a
    // callback returning AL and BL gives AL1, BL1, AL2, BL2. Families that are declared one after
    // the other need one call each.
    for (int i = from; i <= to; ++i)
        for (std::string& n : names(i)) out.push_back(std::move(n));
}

// Reads the names in the order the registry holds them. An unregistered type yields a marker
// instead of an empty list, so it cannot pass for a type that is expected to have no fields.
Names Fields(const std::string& type) {
    const engine::TypeInfo* info = engine::Registry::Get().Find(type);
    if (!info) return {"<not registered>"};
    Names out;
    for (const engine::FieldInfo& f : info->fields) out.push_back(f.name);
    return out;
}

struct FieldOrder {
    std::string type;
    Names fields;
};

void PrintTo(const FieldOrder& c, std::ostream* os) {
    *os << c.type;
}

// Builds the expected lists from literals and loops alone. GoogleTest asks for the parameters
// before any SetUp has run, so nothing here may depend on the lesson scripts being registered.
// Names are compared letter for letter, so the unusual spellings are part of the contract and must
// stay as they are.
std::vector<FieldOrder> Orders() {
    std::vector<FieldOrder> out;
    // The head goes in first and rest then appends to the same list, so the single fields of head
    // precede the families. A type with single fields after or between families pushes them inside
    // rest.
    auto add = [&](std::string type, Names head, const std::function<void(Names&)>& rest) {
        FieldOrder o{std::move(type), std::move(head)};
        rest(o.fields);
        out.push_back(std::move(o));
    };
    add("Learn_Cntrol", {"START_PANNEL", "END_PANNEL"},
        [](Names& f) { Each(f, 1, 26, [](int i) { return Names{"Learn" + Num(i)}; }); });
    add("Learn_Control_2", {},
        [](Names& f) { Each(f, 1, 12, [](int i) { return Names{"Learn" + Num(i)}; }); });
    add("Learn_Control_3", {},
        [](Names& f) { Each(f, 1, 10, [](int i) { return Names{"Learn" + Num(i)}; }); });
    // Comes to 101 names: 14 in the head, 26 sounds, LearnEXAMPLE, 26 letters, 8 balloon colours
    // and 26 small letters.
    add("LettersControl",
        {"SourceAlphabet", "SourceEffect", "EffectSound", "LetterToShow", "BallonToShow",
         "BallonGlobal", "DisablNextNoonButton", "HandAnimator", "PrevHandAnimator",
         "LearnIconAnimator", "HandToCntrol", "GlobalLettersAnimator", "NoonButton",
         "LastBallonGlobal"},
        [](Names& f) {
            Each(f, 0, 25, [](int i) { return Names{"LearnSound" + Let(i)}; });
            // Sits between LearnSoundZ and LearnA, so the two letter families cannot share one
            // loop.
            f.push_back("LearnEXAMPLE");
            Each(f, 0, 25, [](int i) { return Names{"Learn" + Let(i)}; });
            // Interleaved by number: BallonColor1, BallonColorBob1, BallonColor2 and so on up to
            // BallonColorBob4.
            Each(f, 1, 4, [](int k) {
                return Names{"BallonColor" + Num(k), "BallonColorBob" + Num(k)};
            });
            Each(f, 0, 25, [](int i) { return Names{"Learn" + Let(i) + "Small"}; });
        });
    add("LettersControlClone", {"LetterToShow"},
        [](Names& f) { Each(f, 0, 25, [](int i) { return Names{"Learn" + Let(i)}; }); });
    // Two separate loops, so Letter_A to Letter_Z all come before Letter_SoundA.
    add("NewLetterControl", {"SourceLearn", "LetterToShow"}, [](Names& f) {
        Each(f, 0, 25, [](int i) { return Names{"Letter_" + Let(i)}; });
        Each(f, 0, 25, [](int i) { return Names{"Letter_Sound" + Let(i)}; });
    });
    add("NewButtonsLearn", {"SourceLearn", "LetterToShow"}, [](Names& f) {
        Each(f, 0, 25, [](int i) { return Names{"Letter_" + Let(i)}; });
        // Here the three names of a letter stay together: Letter_SoundA, Letter_SoundA_txt,
        // Letter_SoundA_Icon, then Letter_SoundB. With the head and the plain letters that makes 2
        // + 26 + 78 = 106 names.
        Each(f, 0, 25, [](int i) {
            const std::string s = "Letter_Sound" + Let(i);
            return Names{s, s + "_txt", s + "_Icon"};
        });
    });
    // Both types share one layout and differ in the item count: 2 + 26 * 5 = 132 names against 2 +
    // 10 * 5 = 52. The first pair spells out its type because the bare braces after it give the
    // list nothing to deduce from. The capture n = n makes a plain variable, since C++17 does not
    // let a lambda capture a structured binding directly.
    for (auto [type, n] :
         {std::pair<const char*, int>{"AlphabetControl", 26}, {"NumberControl", 10}})
        add(type, {"SourceAlphabet", "Intro"}, [n = n](Names& f) {
            Each(f, 1, n, [](int i) {
                return Names{"AL" + Num(i), "BL" + Num(i), "Ballon" + Num(i), "BallonBob" + Num(i),
                             "LearnSound" + Num(i)};
            });
        });
    // Four names per item, with LearnSecondSound after LearnSound and no balloon fields, so it
    // cannot join the loop above.
    add("LearnControl2", {"SourceAlphabet", "Intro"}, [](Names& f) {
        Each(f, 1, 26, [](int i) {
            return Names{"AL" + Num(i), "BL" + Num(i), "LearnSound" + Num(i),
                         "LearnSecondSound" + Num(i)};
        });
    });
    add("New_Numbers_Control",
        {"NEXT_ANIME_ACTIVE", "PANEL_TO_HID", "HID_TO_HAND", "NumberToShow", "SourceLearn"},
        [](Names& f) {
            Each(f, 1, 20, [](int k) { return Names{"NUM_" + Num(k)}; });
            Each(f, 1, 20, [](int k) { return Names{"NUM_SOUND_" + Num(k)}; });
        });
    // The same pairing of a type with its count: 1 + 26 * 2 = 53 names and 1 + 10 * 2 = 21.
    for (auto [type, n] : {std::pair<const char*, int>{"IconSound", 26}, {"IconSoundNumber", 10}})
        add(type, {"SourceAlphabet"}, [n = n](Names& f) {
            Each(f, 1, n, [](int i) { return Names{"AL" + Num(i), "LearnIconSound" + Num(i)}; });
        });
    // Grouped by item: Learn1_Anime1, Learn1_Anime2, Learn2_Anime1.
    add("ResetLearnAll", {}, [](Names& f) {
        Each(f, 1, 26, [](int i) {
            return Names{"Learn" + Num(i) + "_Anime1", "Learn" + Num(i) + "_Anime2"};
        });
    });
    add("Reset_All", {"Main_Learn", "L_Anime", "L_Anime2"}, [](Names& f) {
        Each(f, 1, 6, [](int k) {
            return Names{"M_L" + Num(k), "L" + Num(k), "L" + Num(k) + "_Fix"};
        });
        // These three follow the numbered groups, so they cannot move into the head; the whole
        // list is 3 + 18 + 3 = 24 names.
        for (const char* n : {"Letters", "LettersToHid", "LettersIntro"}) f.push_back(n);
    });
    add("Reset_Letter", {},
        [](Names& f) { Each(f, 1, 6, [](int k) { return Names{"L" + Num(k)}; }); });
    add("TO_ACTIVE", {},
        [](Names& f) { Each(f, 1, 5, [](int k) { return Names{"PANNEL" + Num(k)}; }); });
    // Twenty panel fields, although the operations expected of this type below name single panels
    // only up to 5.
    add("TO_HID", {},
        [](Names& f) { Each(f, 1, 20, [](int k) { return Names{"PANNEL" + Num(k)}; }); });
    add("DecoControl", {}, [](Names& f) {
        Each(f, 1, 5, [](int k) {
            const std::string d = "Deco" + Num(k);
            return Names{d + "A", d + "B", d + "BN"};
        });
    });
    add("LetterDanceControl", {},
        [](Names& f) { Each(f, 1, 20, [](int k) { return Names{"Letter" + Num(k)}; }); });
    // Without a family the callback is still needed, because add calls it unconditionally and an
    // empty std::function would throw.
    add("Sound_Learn_Control",
        {"SourceLearn", "SourceLearn2", "LearnSound", "LearnIcone", "Effect_SOUND",
         "LearnIconeSound"},
        [](Names&) {});
    // Expects a registered type with no fields at all; the marker from Fields keeps a missing
    // registration from matching.
    add("SecondSoundControl", {}, [](Names&) {});
    return out;
}

// Registration runs before each case, so it must bear being repeated within one process.
class FieldOrderTest : public ::testing::TestWithParam<FieldOrder> {
  protected:
    void SetUp() override { RegisterLessonScripts(); }
};

// Comparing vectors checks order as well as content: a swapped pair, a missing name or an extra
// one fails.
TEST_P(FieldOrderTest, FieldsAreDeclaredInTheContractOrder) {
    EXPECT_EQ(Fields(GetParam().type), GetParam().fields);
}

// The type name becomes the test name, which must be unique within the suite, so a type can have
// one entry in Orders.
INSTANTIATE_TEST_SUITE_P(Lessons, FieldOrderTest, ::testing::ValuesIn(Orders()),
                         [](const auto& info) { return info.param.type; });

struct Operations {
    std::string type;
    Names operations;
};

void PrintTo(const Operations& c, std::ostream* os) {
    *os << c.type;
}

// Registers for itself, so these cases also pass when run without the field order suite.
class OperationNamesTest : public ::testing::TestWithParam<Operations> {
  protected:
    void SetUp() override { RegisterLessonScripts(); }
};

TEST_P(OperationNamesTest, ScenesBindTheseOperations) {
    const engine::TypeInfo* info = engine::Registry::Get().Find(GetParam().type);
    // Stops the case here for an unregistered type, before info is dereferenced below.
    ASSERT_NE(info, nullptr);
    Names names;
    for (const auto& [name, op] : info->operations) {
        names.push_back(name);
        // Scenes bind these operations without an argument; the streamed name tells which one of
        // the type broke that.
        EXPECT_EQ(op.arg, engine::ArgKind::None) << name;
    }
    Names expected = GetParam().operations;
    // Only the expected names are sorted, so the comparison relies on the registry yielding
    // operations in ascending name order. The table can then list them freely: NumberClick,
    // Next_Number becomes Next_Number, NumberClick.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

// Not the same set of types as in Orders: Next_L has operations checked but no field order,
// Learn_Control_3 the reverse. An empty list asserts that the type binds nothing.
INSTANTIATE_TEST_SUITE_P(
    Lessons, OperationNamesTest,
    ::testing::Values(
        Operations{"Learn_Control_2", {"NextLearn", "PrevLearn"}},
        Operations{"Next_L", {"Next_Learn_Anime", "Next_Letter_Active"}},
        Operations{"Next_Control", {"SetControlActive", "SetControlDisab"}},
        Operations{"LettersControl", {"StartEffectSound", "StartHandAnimation", "StartLearnSound"}},
        Operations{"LettersControlClone", {}}, Operations{"NewLetterControl", {"StratLearnSound"}},
        Operations{"NewButtonsLearn", {"StratIconSound", "StratLearnSound", "StratTxtSound"}},
        Operations{"NumberControl",
                   {"LearnACheck", "LearnBCheck", "LearnBDisabled", "StarLearnSound"}},
        Operations{"LearnControl2",
                   {"LearnACheck", "LearnBCheck", "LearnBDisabled", "StarLearnSound",
                    "StarSecondLearnSound"}},
        Operations{"New_Numbers_Control", {"Next_NUMB", "StratNumberSound", "TO_HID"}},
        Operations{"Numbers_Control", {"NumberClick", "Next_Number"}},
        Operations{"Number_Next_Anime", {"Next_Anime", "Next_Anime_First"}},
        Operations{"IconSoundNumber", {"StarLearnIconSound"}},
        Operations{"Hand_Number", {"Hand_On"}}, Operations{"ResetLearnAll", {"ResetALL"}},
        Operations{"Reset_All", {"Reset_All_Object"}},
        Operations{"Reset_Letter", {"Reset_Letters"}},
        Operations{"Show_FIx", {"Hide_Letter", "Show_Fix"}},
        Operations{"TO_ACTIVE",
                   {"ACTIVE_ALL_PANNEL", "ACTIVE_PANNEL1", "ACTIVE_PANNEL2", "ACTIVE_PANNEL3",
                    "ACTIVE_PANNEL4", "ACTIVE_PANNEL5"}},
        Operations{"TO_HID",
                   {"HID_ALL_PANNEL", "HID_PANNEL1", "HID_PANNEL2", "HID_PANNEL3", "HID_PANNEL4",
                    "HID_PANNEL5"}},
        Operations{"DecoControl", {"DecoACheck", "DecoBNCheck"}},
        Operations{"LetterDanceControl", {"StartLetterDance"}},
        Operations{"PlayAnimation", {"StartDanceAnimation"}},
        Operations{"AlphabetSound", {"StartIconLearnSound", "StartLearnSound"}},
        Operations{"IconSound", {"StarLearnIconSound"}},
        Operations{"Learn_Sound_1", {"StratIconLearnSound", "StratLearnSound"}},
        Operations{"NewButtonLearnSound", {"StartLearnSound1", "StartLearnSound2"}},
        Operations{
            "Sound_Learn_Control",
            {"StratLearnIcone", "StratLearnIconeSound", "StratLearnSound", "Strat_Effect_SOUND"}},
        Operations{"SecondSoundControl", {}},
        Operations{"Button_Active", {"SetIconeFix", "StartLightGood"}},
        Operations{"Button_Disab", {"SetIconeFix"}},
        Operations{"Hand_Control", {"ActiveHand", "DisabledHand"}},
        Operations{"Hand_Disab", {"SetHandOff"}}, Operations{"LightOff_NextOn", {"StopLightGood"}},
        Operations{"Start_Light", {"StartLightGood"}},
        Operations{"HandAnimPlay", {"StartHandAnim"}},
        Operations{"KidTalking", {"StarTalking", "StopTalking"}}),
    [](const auto& info) { return info.param.type; });

}  // namespace
