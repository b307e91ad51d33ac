#pragma once
// Number lessons, 1 to 20. A number screen's number is fixed in the scene as
// a character code: "1"-"9" for 1-9 and "A"-"K" for 10-20; any other code
// selects nothing. Every reference of these scripts is optional: an empty one
// skips its own step. (The icon sounds of the numbers are IconSoundNumber, in
// sound_triggers.h.)
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// The number screen: shows the screen's number, speaks it, and hides the
// screen's panel and hand hint when the lesson moves on.
class New_Numbers_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<New_Numbers_Control>& type);

    void OnFirstFrame() override;

    // Stops the source, then plays the number's sound.
    void StratNumberSound();
    void Next_NUMB();
    void TO_HID();

    lessons::ObjectRef NEXT_ANIME_ACTIVE;
    lessons::ObjectRef PANEL_TO_HID;
    lessons::ObjectRef HID_TO_HAND;
    char16_t NumberToShow = 0;
    lessons::SourceRef SourceLearn;
    std::array<lessons::ObjectRef, lessons::kNumberCount> NUM_;
    std::array<lessons::Clip, lessons::kNumberCount> NUM_SOUND_;
};

// Swaps the tapped number for its follow-up animation and shows the next
// number's lesson.
class Numbers_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Numbers_Control>& type);

    // Only when both are set: hides Num_To_Hide, then shows Num_Next_Anime.
    void NumberClick();
    void Next_Number();

    lessons::ObjectRef Num_Next_Anime;
    lessons::ObjectRef Num_To_Hide;
    lessons::ObjectRef Next_Number_Learn;
};

// Swaps a finished lesson object for the next number object.
class Number_Next_Anime : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Number_Next_Anime>& type);

    // Only when both are set: hides Learn_To_Hid, then shows Num_To_Active.
    void Next_Anime();
    void Next_Anime_First();

    lessons::ObjectRef Learn_To_Hid;
    lessons::ObjectRef Num_To_Active;
};

// Shows the hand hint that invites a tap.
class Hand_Number : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Hand_Number>& type);

    void Hand_On();

    lessons::ObjectRef Hand_Click;
};
