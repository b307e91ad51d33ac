#pragma once
// The fade trigger and the home and next buttons' animations.
#include "engine/anim/animator.h"
#include "engine/reflect.h"

class AnimationsControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<AnimationsControl>& type);
    // Plays the fade-out state (whatever the name says).
    void StarSFadeIn();

    engine::Ref<engine::Animator> FadeAnim;
};

// Animates the home button in once at its first frame, and again on call.
class StarControlButton : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<StarControlButton>& type);
    void OnFirstFrame() override { StartHomeButton(); }
    void StartHomeButton();

    engine::Ref<engine::Animator> AnimatorHomeButtonControl;
};

// On a lesson's last page (LastLearn non-zero) the second home button stands
// in for the next button when it comes in; it still goes out as the next button.
class NextButtonControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<NextButtonControl>& type);
    void NextButtonOn();
    void NextButtonOut();

    engine::Ref<engine::Animator> AnimatorNextButton;
    engine::Ref<engine::Animator> AnimatorHome2Button;
    int LastLearn = 0;
};
