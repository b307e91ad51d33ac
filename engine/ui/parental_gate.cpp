/*
 * Asks for a two-digit number written in words and runs the caller's action only when it is typed
 * correctly. Open builds a modal overlay whose key and button listeners call PressDigit and
 * Cancel. A second digit or a cancel leads to Close, so a wrong answer ends the gate too and there
 * is no second try on it. The random generator and the last answer are shared by all gates.
 */
#include "engine/ui/parental_gate.h"

#include <algorithm>
#include <utility>

#include "engine/guard.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/overlay_kit.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr const char* kOnes[] = {"zero", "one", "two",   "three", "four",
                                 "five", "six", "seven", "eight", "nine"};
// Indexed by the number minus 10, so 13 reads entry 3.
constexpr const char* kTeens[] = {"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit; the first two entries are never read, as NumberInWords deals with
// numbers below 20 earlier.
constexpr const char* kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

constexpr const char* kTitle = "Ask a grown-up";
constexpr const char* kQuestionLead = "Type the number ";
constexpr const char* kCancelLabel = "Cancel";

// In the overlay's 1280x720 design units.
constexpr Vec2 kPanelSize{780, 580};
constexpr Vec2 kKeySize{120, 100};
constexpr float kKeyGap = 20;
constexpr Color kDim{0, 0, 0, 0.65f};
constexpr Color kPanel{0.97f, 0.97f, 0.94f, 1};
constexpr Color kKey{0.27f, 0.51f, 0.85f, 1};
constexpr Color kCancel{0.62f, 0.62f, 0.62f, 1};
constexpr Color kInk{0.15f, 0.15f, 0.2f, 1};

std::mt19937& GateRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

// Starts at 0, which MakeGateQuestion cannot draw, so the first question excludes nothing.
int& LastAnswer() {
    static int last = 0;
    return last;
}

}  // namespace

void SeedParentalGate(unsigned seed) {
    GateRandom().seed(seed);
    // Forgetting the last answer makes a seed repeat the same questions; a remembered one could
    // force an extra draw.
    LastAnswer() = 0;
}

std::string NumberInWords(int number) {
    if (number < 0 || number > 99) return {};
    if (number < 10) return kOnes[number];
    if (number < 20) return kTeens[number - 10];
    std::string words = kTens[number / 10];
    // 47 becomes "forty-seven", while 40 stays "forty".
    if (number % 10 != 0) words += std::string("-") + kOnes[number % 10];
    return words;
}

GateQuestion MakeGateQuestion(std::mt19937& random, int previousAnswer) {
    // Two-digit numbers with both a tens and a units word: a young child can
    // neither read them nor hit them by chance (one in a hundred).
    std::uniform_int_distribution<int> tens(2, 9), units(1, 9);
    GateQuestion q;
    // Draws again on a repeat, so two questions in a row differ; with 72 possible answers this
    // rarely takes a second round.
    do {
        q.answer = tens(random) * 10 + units(random);
    } while (q.answer == previousAnswer);
    q.words = NumberInWords(q.answer);
    for (int i = 0; i < 10; ++i) q.keypad[static_cast<size_t>(i)] = i;
    std::shuffle(q.keypad.begin(), q.keypad.end(), random);
    return q;
}

ParentalGate* ParentalGate::Find(const World& world) {
    for (GameObject* root : world.Roots())
        if (auto* gate = root->GetComponent<ParentalGate>())
            if (!gate->closed_ && root->activeInHierarchy()) return gate;
    return nullptr;
}

bool ParentalGate::Open(World& world, std::function<void()> onRightAnswer) {
    if (Find(world)) {
        Log::Info("parental gate: already asking, second request dropped");
        return false;
    }
    GameObject& root = AddOverlay(world, kRootName, OverlayMode::Modal);
    ParentalGate& gate = root.AddComponent<ParentalGate>();
    gate.question_ = MakeGateQuestion(GateRandom(), LastAnswer());
    LastAnswer() = gate.question_.answer;
    gate.onRightAnswer_ = std::move(onRightAnswer);
    // The handler sits on the same root as the gate it refers to, so both go together.
    root.GetComponent<Overlay>()->onKey = [&gate](Key k) {
        if (k == Key::Back) gate.Cancel();
    };

    // The dimmed screen takes the taps that miss the panel, so nothing shows through.
    GameObject& dim = world.CreateObject("GateDim", &root);
    dim.rect().anchorMin = {0, 0};
    dim.rect().anchorMax = {1, 1};
    dim.rect().sizeDelta = {0, 0};
    dim.AddComponent<Image>().color = kDim;

    GameObject& panel = AddRect(world, "GatePanel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
    panel.AddComponent<Image>().color = kPanel;
    // Anchored to the middle of the panel's top edge with y up, so -55 puts the centre 55 units
    // below that edge.
    GameObject& title = AddRect(world, "GateTitle", panel, {0.5f, 1}, {0, -55}, {700, 60});
    AddLabel(world, "GateTitleText", title, kTitle, 44, kInk);
    GameObject& question = AddRect(world, kQuestionName, panel, {0.5f, 1}, {0, -125}, {740, 60});
    AddLabel(world, "GateQuestionText", question, kQuestionLead + gate.question_.words, 34, kInk);
    GameObject& typed = AddRect(world, kTypedName, panel, {0.5f, 1}, {0, -195}, {300, 60});
    AddLabel(world, "GateTypedText", typed, "", 44, kInk);

    for (int slot = 0; slot < 10; ++slot) {
        const int digit = gate.question_.keypad[static_cast<size_t>(slot)];
        const int column = slot % 5, row = slot / 5;
        // Five keys to a row with column 2 at x 0: slot 0 is at (-280, -20) and slot 9 at (280,
        // -140).
        const Vec2 at{(static_cast<float>(column) - 2) * (kKeySize.x + kKeyGap),
                      -20 - static_cast<float>(row) * (kKeySize.y + kKeyGap)};
        Button& key = AddButton(world, kDigitPrefix + std::to_string(digit), panel, at, kKeySize,
                                kKey, std::to_string(digit), 52);
        key.AddListener([&gate, digit] { gate.PressDigit(digit); });
    }
    Button& cancel = AddButton(world, kCancelName, panel, {0, -kPanelSize.y / 2 + 55}, {260, 70},
                               kCancel, kCancelLabel, 34);
    cancel.AddListener([&gate] { gate.Cancel(); });
    gate.ShowTyped();
    // Laid out now, so the keys can be hit from the very next frame.
    LayoutSubtree(root);
    return true;
}

void ParentalGate::PressDigit(int digit) {
    // More taps can arrive before the closed gate is destroyed; they must not change the answer.
    if (closed_ || digit < 0 || digit > 9) return;
    typed_ += static_cast<char>('0' + digit);
    ShowTyped();
    if (typed_.size() < 2) return;
    const bool right = std::stoi(typed_) == question_.answer;
    // Taken out first because Close clears onRightAnswer_. Closing before the action runs means
    // the action may open another gate, which Find would otherwise refuse.
    auto action = std::move(onRightAnswer_);
    Close();
    if (right && action) RunGuarded("ParentalGate", Owner(), "right answer", action);
}

void ParentalGate::Cancel() {
    Close();
}

void ParentalGate::Close() {
    // Makes a second cancel harmless: the overlay is removed only once.
    if (closed_) return;
    closed_ = true;
    onRightAnswer_ = nullptr;
    RemoveOverlay(*Owner());
}

void ParentalGate::ShowTyped() {
    // This path must match the names given in Open; if they differ, nothing is found and the typed
    // digits do not show.
    GameObject* typed =
        Owner()->FindPath(std::string("GatePanel/") + kTypedName + "/GateTypedText");
    if (!typed) return;
    std::string shown;
    for (size_t i = 0; i < 2; ++i) {
        if (i) shown += ' ';
        // After the digit 4 alone the label reads "4 _".
        shown += i < typed_.size() ? typed_[i] : '_';
    }
    typed->GetComponent<Text>()->text = shown;
}

}  // namespace engine
