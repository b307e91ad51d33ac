// The parental gate in front of every URL the app opens: only the right
// number typed on its keypad opens the page, once; everything else opens
// nothing, and the scene behind takes no input while the gate is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/ui/gated_app_services.h"
#include "engine/ui/parental_gate.h"
#include "tests/ui/ui_fixture.h"

using engine::GameObject;
using engine::ParentalGate;

namespace {

// Opens nothing; remembers every URL handed on.
class RecordingServices : public engine::NullAppServices {
  public:
    // The result is always true, so tests judge a page as opened by what is in opened, not by what
    // the call returns.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

constexpr const char* kUrl = "https://example.org/privacy";

class Gate : public uitest::UiFixture {
  protected:
    // The button is centred and as large as the 800x600 screen, so a tap that gets past the gate,
    // wherever it lands, adds to sceneClicks. The step gives the button its place before a test
    // taps. The recorder declared further down already exists here, because member initialisers
    // run before the constructor body.
    Gate() {
        world.SetServices(recorder);
        GameObject& b = AddBox("SceneButton", {400, 300}, {800, 600});
        b.AddComponent<engine::Button>().AddListener([this] { ++sceneClicks; });
        Step();
    }
    // Asks through world.services() and not through the recorder, as only the world's services put
    // the gate in between. True here means that the request was accepted; the page has not been
    // opened yet. With no gate there is nothing to return a reference to, so it throws, which
    // fails the test.
    ParentalGate& OpenGate() {
        EXPECT_TRUE(world.services().OpenUrl(kUrl));
        ParentalGate* gate = ParentalGate::Find(world);
        if (!gate) throw std::runtime_error("no gate up");
        return *gate;
    }
    // Taps the middle of the object's world rect. A missing object ends only this helper, so the
    // calling test records the failure and goes on.
    void TapObject(const std::string& name) {
        GameObject* o = world.FindByName(name);
        ASSERT_NE(o, nullptr) << name;
        const engine::Rect r = WorldRect(*o);
        Tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Finds the key by its digit and not by its place, so the shuffled layout does not matter.
    void TapDigit(int digit) { TapObject(ParentalGate::kDigitPrefix + std::to_string(digit)); }
    // Tens go first: 47 taps 4, then 7. It suits numbers from 10 to 99 only, since 100 would look
    // for a key named with 10. The second tap completes the answer, so a gate reference should not
    // be used after it.
    void TypeNumber(int number) {
        TapDigit(number / 10);
        TapDigit(number % 10);
    }

    std::shared_ptr<RecordingServices> recorder = std::make_shared<RecordingServices>();
    int sceneClicks = 0;
};

TEST(GateWords, NumbersAreWrittenOutInEnglish) {
    // The last two cases fix the range: below 0 and above 99 the words are empty.
    const std::pair<int, const char*> cases[] = {
        {0, "zero"},      {7, "seven"},        {10, "ten"},        {12, "twelve"},
        {19, "nineteen"}, {20, "twenty"},      {21, "twenty-one"}, {47, "forty-seven"},
        {80, "eighty"},   {99, "ninety-nine"}, {-1, ""},           {100, ""}};
    for (const auto& [number, words] : cases)
        EXPECT_EQ(engine::NumberInWords(number), words) << number;
}

TEST(GateQuestions, EachIsATwoWordNumberOnAShuffledKeypadAndNeverTheLastOne) {
    // A fixed seed makes a failing run repeat exactly.
    std::mt19937 random(7);
    std::set<std::array<int, 10>> keypads;
    // Zero lies outside 21..99, so it rules out nothing for the first question.
    int previous = 0;
    for (int i = 0; i < 200; ++i) {
        const engine::GateQuestion q = engine::MakeGateQuestion(random, previous);
        EXPECT_NE(q.answer, previous);
        EXPECT_GE(q.answer, 21);
        EXPECT_LE(q.answer, 99);
        // Multiples of ten are excluded because they are a single word: 40 is "forty", while 47 is
        // "forty-seven".
        EXPECT_NE(q.answer % 10, 0);
        EXPECT_EQ(q.words, engine::NumberInWords(q.answer));
        // Sorts a copy to show that the keypad holds each digit once. The original order is still
        // needed below, where the set counts distinct layouts.
        std::array<int, 10> sorted = q.keypad;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        keypads.insert(q.keypad);
        previous = q.answer;
    }
    // Shuffled afresh each time, not one fixed order.
    EXPECT_GT(keypads.size(), 150u);
}

TEST_F(Gate, TheRightAnswerOpensTheUrlOnceAndClosesTheGate) {
    ParentalGate& gate = OpenGate();
    // Copied now because the last right digit closes the gate.
    const int answer = gate.question().answer;
    const GameObject* question = world.FindByName("GateQuestionText");
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->GetComponent<engine::Text>()->text.find(gate.question().words),
              std::string::npos);
    EXPECT_TRUE(recorder->opened.empty());

    // For 47 this types the 4: one digit is neither accepted nor refused, and the gate waits for
    // the second. No confirming key follows that one.
    TapDigit(answer / 10);
    ASSERT_EQ(ParentalGate::Find(world), &gate);
    EXPECT_EQ(gate.typed(), std::to_string(answer / 10));
    EXPECT_TRUE(recorder->opened.empty());
    TapDigit(answer % 10);

    EXPECT_EQ(recorder->opened, (std::vector<std::string>{kUrl}));
    EXPECT_EQ(ParentalGate::Find(world), nullptr);
    // Find gives null straight after the last digit, but the root object is looked for only once a
    // step has run.
    Step();
    EXPECT_EQ(world.FindByName(ParentalGate::kRootName), nullptr);
    // Taps reach the scene again, and open nothing more.
    Tap(400, 300);
    EXPECT_EQ(sceneClicks, 1);
    EXPECT_EQ(recorder->opened.size(), 1u);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Gate, AWrongAnswerCancelOrTheBackKeyOpenNothingAndReturnToTheScene) {
    enum class Way { WrongUnits, WrongTens, Cancel, BackKey };
    for (Way way : {Way::WrongUnits, Way::WrongTens, Way::Cancel, Way::BackKey}) {
        ParentalGate& gate = OpenGate();
        const int answer = gate.question().answer;
        switch (way) {
            case Way::WrongUnits:
                // One above the answer, so 47 becomes 48. 99 goes down to 98 instead, because 100
                // has no two digits to type.
                TypeNumber(answer == 99 ? 98 : answer + 1);
                break;
            case Way::WrongTens:
                // 47 becomes 57, but 95 becomes 85, as adding ten would leave the two-digit range.
                TypeNumber(answer > 90 ? answer - 10 : answer + 10);
                break;
            case Way::Cancel:
                TapObject(ParentalGate::kCancelName);
                break;
            case Way::BackKey:
                // The key is only pressed here; the step lets the world handle it before the gate
                // is looked for.
                Press(engine::Key::Back);
                Step();
                break;
        }
        EXPECT_EQ(ParentalGate::Find(world), nullptr) << static_cast<int>(way);
        Step();
        EXPECT_TRUE(recorder->opened.empty()) << static_cast<int>(way);
    }
    // Exactly one click after four rounds also shows that no keypad or Cancel tap leaked through
    // to the button beneath.
    Tap(400, 300);
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(Gate, WhileUpTheSceneBehindTakesNoTapsOrKeys) {
    ParentalGate& gate = OpenGate();
    // Corners of the screen, outside the panel, where only the scene has a button.
    Tap(5, 5);
    // The scene button reaches into both corners, so either tap would count as a click if the gate
    // let it through.
    Tap(795, 595);
    EXPECT_EQ(sceneClicks, 0);
    EXPECT_EQ(ParentalGate::Find(world), &gate);
    EXPECT_TRUE(gate.typed().empty());
    TypeNumber(gate.question().answer);
    EXPECT_EQ(recorder->opened.size(), 1u);
    EXPECT_EQ(sceneClicks, 0);
}

TEST_F(Gate, EachOpeningAsksANewNumber) {
    std::vector<int> answers;
    for (int i = 0; i < 5; ++i) {
        answers.push_back(OpenGate().question().answer);
        TapObject(ParentalGate::kCancelName);
        Step();
    }
    // Only neighbours are compared; an earlier number may come back later.
    for (size_t i = 1; i < answers.size(); ++i) EXPECT_NE(answers[i], answers[i - 1]);
}

TEST_F(Gate, RefusedUrlsOpenNoGateAndASecondRequestWhileUpIsDropped) {
    EXPECT_FALSE(world.services().OpenUrl("javascript:alert(1)"));
    EXPECT_EQ(ParentalGate::Find(world), nullptr);
    EXPECT_EQ(LogCount("refused to open URL"), 1);

    ParentalGate& gate = OpenGate();
    // The request made while the gate is up returns false and does not replace the waiting URL, so
    // the right answer still opens the first one.
    EXPECT_FALSE(world.services().OpenUrl("https://example.org/other"));
    TypeNumber(gate.question().answer);
    EXPECT_EQ(recorder->opened, (std::vector<std::string>{kUrl}));
}

TEST_F(Gate, EveryServicesGivenToTheWorldAreGated) {
    auto other = std::make_shared<RecordingServices>();
    world.SetServices(other);
    // SetServices wraps what it is given, so replacing the services cannot remove the gate. That
    // is why OpenUrl below returns true while the inner services have opened nothing.
    ASSERT_NE(dynamic_cast<engine::GatedAppServices*>(&world.services()), nullptr);
    EXPECT_TRUE(world.services().OpenUrl(kUrl));
    EXPECT_TRUE(other->opened.empty());
    // Quitting and the rest pass straight through.
    world.services().Quit();
    EXPECT_TRUE(other->quitRequested);
}

}  // namespace

namespace {

// Replayed runs tap the keys where an earlier run found them, so a seeded
// gate asks the same questions on the same keypads every time.
TEST_F(Gate, TheSameSeedAsksTheSameQuestionsOnTheSameKeypads) {
    // Copies each question before cancelling, then steps so that the next request gets a new gate.
    // The second run begins after other questions were asked, so equal lists also show that those
    // do not influence a freshly seeded gate.
    auto questions = [this] {
        std::vector<std::pair<int, std::array<int, 10>>> asked;
        for (int i = 0; i < 3; ++i) {
            ParentalGate& gate = OpenGate();
            asked.push_back({gate.question().answer, gate.question().keypad});
            gate.Cancel();
            Step();
        }
        return asked;
    };
    engine::SeedParentalGate(7);
    const auto first = questions();
    engine::SeedParentalGate(7);
    EXPECT_EQ(questions(), first);
    engine::SeedParentalGate(8);
    EXPECT_NE(questions(), first);
}

}  // namespace
