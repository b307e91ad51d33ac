#pragma once
// The control-button bar: home, close and star button animations, and the
// rate panel on every 22nd close press, counted across runs in the store.
#include "engine/anim/animator.h"
#include "engine/reflect.h"

class ControlButton : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ControlButton>& type);
    // Both copy the stored count, so several bars in a scene keep in step.
    void OnCreate() override { ReadCount(); }
    void OnFrame() override { ReadCount(); }

    void StartHomeButtonOn();
    void OutHomeButtonOn();
    // Brings in the close panel (when set); on the 22nd press since the last
    // time also the rate panel, starting the count over.
    void StartCloseButtonOn();
    void OutCloseButtonOn();
    void StartStarButtonOn();
    void OutStarButtonOn();
    void SlideStarButtonOn();
    void Slide2StarButtonOn();

    // The count at which the next press brings the rate panel in.
    static constexpr int kRateDue = 21;
    engine::Ref<engine::Animator> HomeControllButton;
    engine::Ref<engine::Animator> CloseControllButton;      // the rate panel
    engine::Ref<engine::Animator> HomeCloseControllButton;  // optional
    engine::Ref<engine::Animator> StarControllButton;
    int ReatControllButtonVar = 0;

  private:
    void ReadCount();
};
