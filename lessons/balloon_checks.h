#pragma once
// Balloon checks: a walk through a lesson's items, each with a B stage (its
// BL object: the item's sound plays on request) and an A stage (its AL
// object). The stage lives in the objects' own active flags, read back at
// every call; nothing else is stored. Starting from Intro, alternate calls of
// LearnBCheck and LearnACheck move Intro -> B1 -> A1 -> B2 -> A2 ... Every
// object of the items taking part, and Intro, must be set in the scene.
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// The check with balloons, over N items where every matching item acts. With
// kLastLeadsToFirst the walk wraps from the last A stage to B1; without it,
// it ends after the last item. LearnACheck of item 1 hides the last item's A.
template <size_t N, bool kLastLeadsToFirst>
class BalloonCheck : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<BalloonCheck>& type);

    void StarLearnSound();
    void LearnBDisabled();
    void LearnBCheck();
    void LearnACheck();

    lessons::SourceRef SourceAlphabet;
    lessons::ObjectRef Intro;
    std::array<lessons::ObjectRef, N> AL;
    std::array<lessons::ObjectRef, N> BL;
    std::array<lessons::ObjectRef, N> Ballon;     // shown when the item reaches A
    std::array<lessons::ObjectRef, N> BallonBob;  // hidden at that moment
    std::array<lessons::Clip, N> LearnSound;
};

using AlphabetControl = BalloonCheck<26, true>;
using NumberControl = BalloonCheck<10, false>;

// The check with a second sound per item and no balloons. 26 items are
// declared but only the first 19 take part, and only the first matching item
// acts. LearnBCheck stops after leaving Intro. LearnACheck of item 1 also
// hides A19, as the other checks hide their last A: after a wrap A19 would
// otherwise stay on beside A1.
class LearnControl2 : public engine::Script {
  public:
    static constexpr size_t kDeclared = 26;
    static constexpr size_t kPlayed = 19;
    static void Reflect(engine::TypeBuilder<LearnControl2>& type);

    void StarLearnSound();
    void StarSecondLearnSound();
    void LearnBDisabled();
    void LearnBCheck();
    void LearnACheck();

    lessons::SourceRef SourceAlphabet;
    lessons::ObjectRef Intro;
    std::array<lessons::ObjectRef, kDeclared> AL;
    std::array<lessons::ObjectRef, kDeclared> BL;
    std::array<lessons::Clip, kDeclared> LearnSound;
    std::array<lessons::Clip, kDeclared> LearnSecondSound;

  private:
    std::optional<size_t> CurrentB() const { return lessons::FirstActive(BL, kPlayed); }
};
