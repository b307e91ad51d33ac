#pragma once
// The win dialog of the tracing screen: shown once per completed shape, it
// lights its stars one after another with a star sound each.
#include <array>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/coroutine.h"
#include "engine/reflect.h"
#include "engine/ui/text.h"
#include "tracing_base/shapes_manager.h"

class Timer;

class WinDialog : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<WinDialog>& t);

    // Both fill the references the scene left empty (see win_dialog.cpp).
    void OnFirstFrame() override;
    void OnEnable() override;

    // Nothing without WinDialogAnimator.
    void Show();
    // Stops FadeStars wherever it is; all four animators must be set.
    void Hide();
    // Lights as many stars as timer->progress rates, 0.5 s apart. The show
    // animation starts it (by the operation of the same name).
    engine::Coroutine FadeStars();
    // Sets the title unless value is empty or there is no title label.
    void SetLevelTitle(const std::string& value);
    // Shows how closely the strokes were kept to ("92%") beside the stars;
    // nothing without an accuracy label.
    void SetAccuracy(int percent);

    StarsNumber starsNumber = StarsNumber::ZERO;
    std::shared_ptr<engine::AudioClip> starSoundEffect;
    engine::Ref<engine::Animator> WinDialogAnimator;
    // First to third star; scenes set them as firstStarFading..thirdStarFading.
    std::array<engine::Ref<engine::Animator>, 3> starFading;
    engine::Ref<engine::Text> levelTitle;
    engine::Ref<Timer> timer;
    engine::Ref<engine::AudioSource> effectsAudioSource;  // gives the star sound's volume
    engine::Ref<engine::Text> accuracyText;  // the child "Accuracy" when the scene leaves it empty
    bool visible = false;

  private:
    void FindReferences();
    void StartFadeStars();
    void LightStar(engine::Animator& star);
};
