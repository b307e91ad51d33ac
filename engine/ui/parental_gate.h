#pragma once
// The parental gate: a modal overlay that stands between the child and every
// way out of the app (store and privacy pages, an ad's link). It asks for a
// two-digit number written in words ("forty-seven"), to be typed on a keypad
// whose digits are shuffled at each opening, with a new number each time.
// Only the right answer runs the action; a wrong answer, the cancel button or
// the back key close the gate and run nothing.
#include <array>
#include <functional>
#include <random>
#include <string>

#include "engine/object.h"

namespace engine {

class World;

// English words of 0..99 ("seven", "twelve", "forty", "forty-seven"); empty outside.
std::string NumberInWords(int number);

struct GateQuestion {
    int answer = 0;                // 21..99, never a multiple of ten
    std::string words;             // the answer in words
    std::array<int, 10> keypad{};  // the digit on each key, left to right, top row first
};

// Makes the gates' questions and keypads the same on every run from here on
// (replayed runs, where a tap must find the key it found before).
void SeedParentalGate(unsigned seed);

// A question other than the one given (its answer), with a freshly shuffled keypad.
GateQuestion MakeGateQuestion(std::mt19937& random, int previousAnswer);

// The state of an open gate, on its overlay's root object.
class ParentalGate final : public ComponentImpl<ParentalGate> {
  public:
    std::string TypeName() const override { return "ParentalGate"; }

    // Opens a gate on top of the overlay stack; onRightAnswer runs once, after
    // the gate has closed, when the right number is typed. While a gate is up
    // a second request is refused (false) and its action dropped.
    static bool Open(World& world, std::function<void()> onRightAnswer);
    // The open gate; null when none is up.
    static ParentalGate* Find(const World& world);

    const GateQuestion& question() const { return question_; }
    // The digits typed so far.
    const std::string& typed() const { return typed_; }
    // What the keys and the cancel button do (also usable from code).
    void PressDigit(int digit);
    void Cancel();

    // Object names inside the gate, for the scene dump and tests.
    static constexpr const char* kRootName = "ParentalGate";
    static constexpr const char* kCancelName = "GateCancel";
    static constexpr const char* kQuestionName = "GateQuestion";
    static constexpr const char* kTypedName = "GateTyped";
    // Key objects are kDigitPrefix followed by their digit ("GateDigit7").
    static constexpr const char* kDigitPrefix = "GateDigit";

  private:
    void Close();
    void ShowTyped();

    GateQuestion question_;
    std::string typed_;
    std::function<void()> onRightAnswer_;
    bool closed_ = false;
};

}  // namespace engine
