#pragma once
// Lesson pagers: the Next and Previous buttons of a lesson screen hide the
// panel showing and show its neighbour, wrapping at the ends. No panel index
// is stored: the current panel is found again from the panels' own active
// flags at every step (the first set and active one), so several panels
// showing at once move only the lowest. An empty target leaves no panel
// showing.
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// The 26-panel pager. Its two markers are read only for being set: with
// START_PANNEL set, stepping back from panel 1 goes to 10; with END_PANNEL
// set, stepping on from 10 goes to 1, so a scene that fills both and panels
// 1-10 gets a 10-panel cycle.
class Learn_Cntrol : public engine::Script {
  public:
    static constexpr size_t kPanels = 26;
    static void Reflect(engine::TypeBuilder<Learn_Cntrol>& type);

    void NextLearn();
    void PrevLearn();

    lessons::ObjectRef START_PANNEL;
    lessons::ObjectRef END_PANNEL;
    std::array<lessons::ObjectRef, kPanels> Learn;
};

// A pager of N panels that wraps from the last to the first and back.
template <size_t N>
class CyclingPager : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<CyclingPager>& type);

    void NextLearn();
    void PrevLearn();

    std::array<lessons::ObjectRef, N> Learn;
};

using Learn_Control_2 = CyclingPager<12>;
using Learn_Control_3 = CyclingPager<10>;

// Switches on the next element of a lesson sequence when an animation or a
// button says so; either reference may be empty.
class Next_L : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Next_L>& type);

    void Next_Letter_Active();
    void Next_Learn_Anime();

    lessons::ObjectRef NextLetter;
    lessons::ObjectRef NextLearnAnime;
};

// Switches the lesson's Next control on and off; the scene must set it.
class Next_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Next_Control>& type);

    void SetControlActive();
    void SetControlDisab();

    lessons::ObjectRef NextControl;
};
