#pragma once
// Switches and animation starters of the lesson buttons: an icon swapped for
// its fixed form, a light, a hand hint or the next button turned on and off,
// the hand and the talking child set playing. None tests its references: the
// scene must set every one.
#include "engine/reflect.h"
#include "lessons/scene_steps.h"

class Button_Active : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Button_Active>& type);

    // The icon's off form gives way to its button.
    void SetIconeFix();
    void StartLightGood();

    lessons::ObjectRef LearnIconeOff;
    lessons::ObjectRef LearnIconeButton;
    lessons::ObjectRef LightGood;
};

class Button_Disab : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Button_Disab>& type);

    // The icon gives way to its fixed form, and the hand hint comes on.
    void SetIconeFix();

    lessons::ObjectRef LearnIcone;
    lessons::ObjectRef LearnIconeFix;
    lessons::ObjectRef SetHandOn;
};

class Hand_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Hand_Control>& type);

    void ActiveHand();
    void DisabledHand();

    lessons::ObjectRef Hand;
};

class Hand_Disab : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Hand_Disab>& type);

    void SetHandOff();

    lessons::ObjectRef HandOff;
};

class LightOff_NextOn : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<LightOff_NextOn>& type);

    void StopLightGood();

    lessons::ObjectRef LightGood;
    lessons::ObjectRef NextOn;
};

class Start_Light : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Start_Light>& type);

    void StartLightGood();

    lessons::ObjectRef LightGood;
};

class HandAnimPlay : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<HandAnimPlay>& type);

    void StartHandAnim();

    lessons::AnimatorRef AnimatorHand;
};

// The talking child. Its stop state is "TalkinOff", spelled so in the scenes.
class KidTalking : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<KidTalking>& type);

    void StarTalking();
    void StopTalking();

    lessons::AnimatorRef Talking;
};
