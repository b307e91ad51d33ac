#pragma once
// One-purpose sound players of the lesson buttons and animations. Two kinds
// live side by side: those that stop their source before every play and do
// nothing without a source (Learn_Sound_1, NewButtonLearnSound), and those that
// play over whatever plays and need their source set (AlphabetSound,
// ItemIconSound, Sound_Learn_Control).
#include <array>

#include "engine/reflect.h"
#include "lessons/scene_steps.h"

// The lesson and icon sounds of one item; an empty clip plays nothing.
class AlphabetSound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<AlphabetSound>& type);

    void StartLearnSound();
    void StartIconLearnSound();

    lessons::SourceRef SourceAlphabet;
    lessons::Clip LearnSound;
    lessons::Clip IconLearnSound;
};

// The picture-icon sound of whichever of N items is showing: every active
// item plays its clip, in ascending order. Nothing is tested: the source and
// every item object must be set.
template <size_t N>
class ItemIconSound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ItemIconSound>& type);

    void StarLearnIconSound();

    lessons::SourceRef SourceAlphabet;
    std::array<lessons::ObjectRef, N> AL;
    std::array<lessons::Clip, N> LearnIconSound;
};

using IconSound = ItemIconSound<26>;
using IconSoundNumber = ItemIconSound<10>;

class Learn_Sound_1 : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Learn_Sound_1>& type);

    void StratLearnSound();
    void StratIconLearnSound();

    lessons::SourceRef SourceLearn;  // optional
    lessons::Clip LearnSound;
    lessons::Clip LearnIconSound;
};

class NewButtonLearnSound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NewButtonLearnSound>& type);

    void StartLearnSound1();
    void StartLearnSound2();

    lessons::SourceRef SourceSound;  // optional
    lessons::Clip LearnSound1;
    lessons::Clip LearnSound2;
};

// Four clips over two sources: the lesson sound and the icon clip on
// SourceLearn, the icon sound and the effect on SourceLearn2.
class Sound_Learn_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Sound_Learn_Control>& type);

    void StratLearnSound();
    void StratLearnIcone();
    void StratLearnIconeSound();
    void Strat_Effect_SOUND();

    lessons::SourceRef SourceLearn;
    lessons::SourceRef SourceLearn2;
    lessons::Clip LearnSound;
    lessons::Clip LearnIcone;
    lessons::Clip Effect_SOUND;
    lessons::Clip LearnIconeSound;
};

// Placed on lesson objects by the scenes; it has no fields and does nothing.
class SecondSoundControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<SecondSoundControl>&) {}
};
