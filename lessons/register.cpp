/*
 * Enters each lesson script type in the engine's registry under a text name, in one pass grouped
 * by kind of lesson. Each name repeats the C++ name of the type or alias it is registered with. A
 * new script needs its header included above and a line in its group.
 */
#include "lessons/register.h"

#include "engine/reflect.h"
#include "lessons/balloon_checks.h"
#include "lessons/hint_triggers.h"
#include "lessons/letter_screens.h"
#include "lessons/number_lessons.h"
#include "lessons/pagers.h"
#include "lessons/resets.h"
#include "lessons/sound_triggers.h"

// The registry is fetched once and the same reference serves every registration below.
void RegisterLessonScripts() {
    auto& registry = engine::Registry::Get();
    // Pagers.
    registry.Register<Learn_Cntrol>("Learn_Cntrol");
    // This and the next name are aliases of CyclingPager with 12 and 10 panels, so each size is
    // registered as a script type of its own.
    registry.Register<Learn_Control_2>("Learn_Control_2");
    registry.Register<Learn_Control_3>("Learn_Control_3");
    registry.Register<Next_L>("Next_L");
    registry.Register<Next_Control>("Next_Control");
    // Letter screens.
    registry.Register<LettersControl>("LettersControl");
    registry.Register<LettersControlClone>("LettersControlClone");
    registry.Register<NewLetterControl>("NewLetterControl");
    registry.Register<NewButtonsLearn>("NewButtonsLearn");
    // Balloon checks.
    registry.Register<AlphabetControl>("AlphabetControl");
    // Easily confused with Numbers_Control and New_Numbers_Control below, which are separate
    // types. The name is plain text, so the compiler can't notice one paired with the wrong type.
    registry.Register<NumberControl>("NumberControl");
    registry.Register<LearnControl2>("LearnControl2");
    // Number lessons.
    registry.Register<New_Numbers_Control>("New_Numbers_Control");
    registry.Register<Numbers_Control>("Numbers_Control");
    registry.Register<Number_Next_Anime>("Number_Next_Anime");
    registry.Register<IconSoundNumber>("IconSoundNumber");
    registry.Register<Hand_Number>("Hand_Number");
    // Resets, panels and dances.
    registry.Register<ResetLearnAll>("ResetLearnAll");
    registry.Register<Reset_All>("Reset_All");
    registry.Register<Reset_Letter>("Reset_Letter");
    registry.Register<Show_FIx>("Show_FIx");
    // TO_ACTIVE and TO_HID are both PanelSwitch, the first showing 5 panels and the second hiding
    // 20. The script TO_HID is unrelated to the operation of the same name on New_Numbers_Control.
    registry.Register<TO_ACTIVE>("TO_ACTIVE");
    registry.Register<TO_HID>("TO_HID");
    registry.Register<DecoControl>("DecoControl");
    registry.Register<LetterDanceControl>("LetterDanceControl");
    registry.Register<PlayAnimation>("PlayAnimation");
    // Sound and hint triggers.
    registry.Register<AlphabetSound>("AlphabetSound");
    registry.Register<IconSound>("IconSound");
    registry.Register<Learn_Sound_1>("Learn_Sound_1");
    registry.Register<NewButtonLearnSound>("NewButtonLearnSound");
    registry.Register<Sound_Learn_Control>("Sound_Learn_Control");
    registry.Register<SecondSoundControl>("SecondSoundControl");
    registry.Register<Button_Active>("Button_Active");
    registry.Register<Button_Disab>("Button_Disab");
    registry.Register<Hand_Control>("Hand_Control");
    registry.Register<Hand_Disab>("Hand_Disab");
    registry.Register<LightOff_NextOn>("LightOff_NextOn");
    registry.Register<Start_Light>("Start_Light");
    registry.Register<HandAnimPlay>("HandAnimPlay");
    registry.Register<KidTalking>("KidTalking");
}
