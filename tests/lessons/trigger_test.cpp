// Lesson sound and hint triggers: which source plays which clip, which stop
// first, the switches of icons, lights and hands, and the animation starters.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/lessons/case_tables.h"

namespace lessontest {
namespace {

// Each case lists the sources, the clips set on the script, the operations called and the expected
// log, written source:start:clip or source:stop. Learn_Sound_1 and NewButtonLearnSound stop their
// source before a new start, which shows from the second call on: start, stop, start.
// Sound_Learn_Control has no stop in its log, and sends LearnIconeSound and Effect_SOUND to
// SourceLearn2. IconSound plays a clip for each AL item that is showing, in number order: with 2
// and 9 on, those two clips start and clip 26 stays silent.
INSTANTIATE_TEST_SUITE_P(
    Triggers, SoundTest,
    ::testing::Values(
        SoundCase{"AlphabetLearnSound",
                  "AlphabetSound",
                  {Off("SourceAlphabet")},
                  {"LearnSound", "IconLearnSound"},
                  {"StartLearnSound", "StartLearnSound"},
                  {"SourceAlphabet:start:LearnSound", "SourceAlphabet:start:LearnSound"}},
        SoundCase{"AlphabetIconSound",
                  "AlphabetSound",
                  {Off("SourceAlphabet")},
                  {"LearnSound", "IconLearnSound"},
                  {"StartIconLearnSound"},
                  {"SourceAlphabet:start:IconLearnSound"}},
        SoundCase{"AlphabetWithoutClipsPlaysNothing",
                  "AlphabetSound",
                  {Off("SourceAlphabet")},
                  {},
                  {"StartLearnSound", "StartIconLearnSound"},
                  {}},
        SoundCase{"IconSoundOfEveryShowingItem",
                  "IconSound",
                  {Off("SourceAlphabet")},
                  {"LearnIconSound2", "LearnIconSound9", "LearnIconSound26"},
                  {"StarLearnIconSound"},
                  {"SourceAlphabet:start:LearnIconSound2", "SourceAlphabet:start:LearnIconSound9"},
                  NumberedObjects("AL", 26, {2, 9})},
        SoundCase{"IconSoundLastItem",
                  "IconSound",
                  {Off("SourceAlphabet")},
                  {"LearnIconSound26"},
                  {"StarLearnIconSound"},
                  {"SourceAlphabet:start:LearnIconSound26"},
                  NumberedObjects("AL", 26, {26})},
        SoundCase{"IconSoundWithNothingShowing",
                  "IconSound",
                  {Off("SourceAlphabet")},
                  {"LearnIconSound2"},
                  {"StarLearnIconSound"},
                  {},
                  NumberedObjects("AL", 26, {})},
        SoundCase{
            "LearnSoundStopsFirst",
            "Learn_Sound_1",
            {Off("SourceLearn")},
            {"LearnSound", "LearnIconSound"},
            {"StratLearnSound", "StratLearnSound"},
            {"SourceLearn:start:LearnSound", "SourceLearn:stop", "SourceLearn:start:LearnSound"}},
        SoundCase{"LearnIconSoundStopsTheLearnSound",
                  "Learn_Sound_1",
                  {Off("SourceLearn")},
                  {"LearnSound", "LearnIconSound"},
                  {"StratLearnSound", "StratIconLearnSound"},
                  {"SourceLearn:start:LearnSound", "SourceLearn:stop",
                   "SourceLearn:start:LearnIconSound"}},
        SoundCase{"LearnSoundWithoutSource",
                  "Learn_Sound_1",
                  {Unlisted("SourceLearn")},
                  {"LearnSound", "LearnIconSound"},
                  {"StratLearnSound", "StratIconLearnSound"},
                  {}},
        SoundCase{
            "ButtonSoundsStopEachOther",
            "NewButtonLearnSound",
            {Off("SourceSound")},
            {"LearnSound1", "LearnSound2"},
            {"StartLearnSound1", "StartLearnSound2"},
            {"SourceSound:start:LearnSound1", "SourceSound:stop", "SourceSound:start:LearnSound2"}},
        SoundCase{"ButtonSoundsWithoutSource",
                  "NewButtonLearnSound",
                  {Unlisted("SourceSound")},
                  {"LearnSound1", "LearnSound2"},
                  {"StartLearnSound1", "StartLearnSound2"},
                  {}},
        SoundCase{
            "TwoSourcesEachTheirClips",
            "Sound_Learn_Control",
            {Off("SourceLearn"), Off("SourceLearn2")},
            {"LearnSound", "LearnIcone", "Effect_SOUND", "LearnIconeSound"},
            {"StratLearnSound", "StratLearnIcone", "StratLearnIconeSound", "Strat_Effect_SOUND"},
            {"SourceLearn:start:LearnSound", "SourceLearn:start:LearnIcone",
             "SourceLearn2:start:LearnIconeSound", "SourceLearn2:start:Effect_SOUND"}},
        SoundCase{"EffectOnTheSecondSource",
                  "Sound_Learn_Control",
                  {Off("SourceLearn"), Off("SourceLearn2")},
                  {"Effect_SOUND"},
                  {"Strat_Effect_SOUND", "Strat_Effect_SOUND"},
                  {"SourceLearn2:start:Effect_SOUND", "SourceLearn2:start:Effect_SOUND"}}),
    CaseName{});

// An untouched object counts in the expected names as well: StartLightGood adds LightGood, and
// LearnIconeOff is still on. SetIconeFix exists in two scripts with different effects: in
// Button_Disab it turns LearnIcone off and two objects on, in Button_Active it swaps LearnIconeOff
// for LearnIconeButton and leaves the light off. HandOnThenOff runs its operations in the order
// given, so the last one decides. The last case calls nothing; it only shows that a scene with
// SecondSoundControl loads and that the object beside it stays on.
INSTANTIATE_TEST_SUITE_P(
    Triggers, SwitchTest,
    ::testing::Values(
        SwitchCase{"IconOffGivesWayToItsButton",
                   "Button_Active",
                   {On("LearnIconeOff"), Off("LearnIconeButton"), Off("LightGood")},
                   {"SetIconeFix"},
                   {"LearnIconeButton"}},
        SwitchCase{"ButtonLightOn",
                   "Button_Active",
                   {On("LearnIconeOff"), Off("LearnIconeButton"), Off("LightGood")},
                   {"StartLightGood"},
                   {"LearnIconeOff", "LightGood"}},
        SwitchCase{"IconGivesWayToItsFixedFormAndHand",
                   "Button_Disab",
                   {On("LearnIcone"), Off("LearnIconeFix"), Off("SetHandOn")},
                   {"SetIconeFix"},
                   {"LearnIconeFix", "SetHandOn"}},
        SwitchCase{"HandOn", "Hand_Control", {Off("Hand")}, {"ActiveHand"}, {"Hand"}},
        SwitchCase{"HandOff", "Hand_Control", {On("Hand")}, {"DisabledHand"}, {}},
        SwitchCase{
            "HandOnThenOff", "Hand_Control", {Off("Hand")}, {"ActiveHand", "DisabledHand"}, {}},
        SwitchCase{"HandDisab", "Hand_Disab", {On("HandOff")}, {"SetHandOff"}, {}},
        SwitchCase{"LightOffNextOn",
                   "LightOff_NextOn",
                   {On("LightGood"), Off("NextOn")},
                   {"StopLightGood"},
                   {"NextOn"}},
        SwitchCase{
            "StartLight", "Start_Light", {Off("LightGood")}, {"StartLightGood"}, {"LightGood"}},
        SwitchCase{"SecondSoundControlSitsInTheScene",
                   "SecondSoundControl",
                   {Unlisted("Beside", true)},
                   {},
                   {"Beside"}}),
    CaseName{});

class TriggerTest : public LessonScene {};

struct StateCase {
    const char* name;
    const char* type;
    // The script field that takes the animator; a wrong name here would leave the script without
    // one.
    const char* field;
    const char* operation;
    // The state as the animator spells it, which need not match the operation: StarTalking leads
    // to TalkingOn.
    const char* state;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in StateCase's
// namespace; failures then show the case's name instead of raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimationStarterTest : public LessonScene, public ::testing::WithParamInterface<StateCase> {};

TEST_P(AnimationStarterTest, AsksItsAnimatorForTheState) {
    const StateCase& c = GetParam();
    AddAnimator("Animated");
    AddScript(c.type, {{c.field, Ref("Animated")}});
    Load();
    Call(c.type, c.operation);
    EXPECT_EQ(AnimatorOf("Animated").CurrentStateName(), c.state);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// KidTalking has two operations on one animator, so it appears twice; each case gets a fresh
// fixture, and neither relies on the state the other left.
INSTANTIATE_TEST_SUITE_P(
    States, AnimationStarterTest,
    ::testing::Values(StateCase{"Hand", "HandAnimPlay", "AnimatorHand", "StartHandAnim",
                                "HandLearn"},
                      StateCase{"Talking", "KidTalking", "Talking", "StarTalking", "TalkingOn"},
                      // The scenes' stop state lacks the g of "TalkingOn".
                      StateCase{"Silent", "KidTalking", "Talking", "StopTalking", "TalkinOff"}),
    CaseName{});

// Required references: the step that needs the missing one fails with a log
// line naming the script, the operation and the field, and the operation ends
// there; the next call runs again.
TEST_F(TriggerTest, MissingRequiredObjectEndsTheOperationAtThatStep) {
    json f = json::object();
    AddField(f, "LearnIcone", true);
    // Placed in the scene but given to no field: the script goes by its fields, so the step that
    // shows this object fails.
    AddObject("LearnIconeFix", false);
    AddField(f, "SetHandOn", false);
    AddScript("Button_Disab", f);
    Load();
    Call("Button_Disab", "SetIconeFix");
    // The step before the missing one has taken effect and isn't undone.
    EXPECT_FALSE(IsActive("LearnIcone"));
    // SetHandOn comes on when all three fields are set, so its staying off shows that its step
    // comes after the failing one.
    EXPECT_FALSE(IsActive("SetHandOn"));
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    for (const char* part : {"Button_Disab", "SetIconeFix", "LearnIconeFix"})
        EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
}

TEST_F(TriggerTest, AlphabetSoundWithoutSourceIsLogged) {
    // The clip is set and the source isn't, so the log line has to be about the source. The
    // opposite, a source without clips, is the case AlphabetWithoutClipsPlaysNothing.
    AddScript("AlphabetSound", {{"LearnSound", Clip("LearnSound")}});
    Load();
    Call("AlphabetSound", "StartLearnSound");
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("SourceAlphabet"), std::string::npos) << errors[0];
    // The operation ends at the missing source, so no start is recorded.
    EXPECT_EQ(Played(), std::vector<std::string>{});
}

// A click finds its target by three strings, the object, its script and the operation, so renaming
// one of them in the script breaks the button without a compile error.
TEST_F(TriggerTest, ButtonClickReachesTheTriggerByName) {
    // Starts off, so only a run of ActiveHand can make the last check hold.
    AddObject("Hand", false);
    // AddScript puts the script on an object of the same name, which is why onClick gives
    // Hand_Control twice.
    AddScript("Hand_Control", {{"Hand", Ref("Hand")}});
    AddObject("Button", true,
              json::array({{{"type", "Button"},
                            {"onClick", json::array({{{"object", "Hand_Control"},
                                                      {"script", "Hand_Control"},
                                                      {"operation", "ActiveHand"}}})}}}));
    Load();
    // Stops here if no button was built, since the next line calls through the pointer.
    ASSERT_NE(Find("Button").GetComponent<engine::Button>(), nullptr);
    Find("Button").GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(IsActive("Hand"));
}

}  // namespace
}  // namespace lessontest
