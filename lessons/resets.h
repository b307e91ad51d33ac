#pragma once
// Lesson resets, panel switches, decorations and dances: lists of references
// set in the scene, and operations the buttons and animation events call.
// Every reference is optional except where a class says otherwise.
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// Puts the 26 two-stage lesson animations back to their first stage.
class ResetLearnAll : public engine::Script {
  public:
    static constexpr size_t kPairs = 26;
    static void Reflect(engine::TypeBuilder<ResetLearnAll>& type);

    // Per pair, in ascending order: the first stage on, the second off.
    void ResetALL();

    std::array<lessons::ObjectRef, kPairs> Anime1;  // Learn<i>_Anime1
    std::array<lessons::ObjectRef, kPairs> Anime2;  // Learn<i>_Anime2
};

// Puts a group of six letters back to its start: only the first letter's
// marker on, every letter on, no fixed form.
class Reset_All : public engine::Script {
  public:
    static constexpr size_t kLetters = 6;
    static void Reflect(engine::TypeBuilder<Reset_All>& type);

    void Reset_All_Object();

    lessons::ObjectRef Main_Learn;
    lessons::ObjectRef L_Anime;
    lessons::ObjectRef L_Anime2;
    std::array<lessons::ObjectRef, kLetters> M_L;
    std::array<lessons::ObjectRef, kLetters> L;
    std::array<lessons::ObjectRef, kLetters> L_Fix;  // L<k>_Fix
    lessons::ObjectRef Letters;
    lessons::ObjectRef LettersToHid;
    lessons::ObjectRef LettersIntro;
};

// Shows the first of six letters and hides the others.
class Reset_Letter : public engine::Script {
  public:
    static constexpr size_t kLetters = 6;
    static void Reflect(engine::TypeBuilder<Reset_Letter>& type);

    void Reset_Letters();

    std::array<lessons::ObjectRef, kLetters> L;
};

class Show_FIx : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Show_FIx>& type);

    void Show_Fix();
    void Hide_Letter();

    lessons::ObjectRef Show_Letter;
    lessons::ObjectRef Hid_Letter;
};

// N numbered panels switched on (kShow) or off, all at once or, for the
// first five only, one by one.
template <size_t N, bool kShow>
class PanelSwitch : public engine::Script {
  public:
    static constexpr size_t kSingleOperations = 5;
    static void Reflect(engine::TypeBuilder<PanelSwitch>& type);

    void SwitchAll();
    template <size_t K>
    void SwitchOne() {
        lessons::SetActiveIfSet(PANNEL[K], kShow);
    }

    std::array<lessons::ObjectRef, N> PANNEL;
};

using TO_ACTIVE = PanelSwitch<5, true>;
using TO_HID = PanelSwitch<20, false>;

// Steps a row of five decorations through their stages BN -> B -> A. Only the
// object whose flag is read is tested; the ones switched because of it must
// be set.
class DecoControl : public engine::Script {
  public:
    static constexpr size_t kDecorations = 5;
    static void Reflect(engine::TypeBuilder<DecoControl>& type);

    // In three passes, so no decoration moves two stages in one call: old A
    // stages off, B stages to A, BN stages to B.
    void DecoACheck();
    // Readies the decoration after each one in stage B (after the fifth, the first).
    void DecoBNCheck();

    std::array<lessons::ObjectRef, kDecorations> A;   // Deco<k>A
    std::array<lessons::ObjectRef, kDecorations> B;   // Deco<k>B
    std::array<lessons::ObjectRef, kDecorations> BN;  // Deco<k>BN
};

// Starts the dance of up to twenty letters at once.
class LetterDanceControl : public engine::Script {
  public:
    static constexpr size_t kLetters = 20;
    static void Reflect(engine::TypeBuilder<LetterDanceControl>& type);

    void StartLetterDance();

    std::array<lessons::AnimatorRef, kLetters> Letter;
};

// Starts a dance; the scene must set the animator.
class PlayAnimation : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlayAnimation>& type);

    void StartDanceAnimation();

    lessons::AnimatorRef AnimatorDance;
};
