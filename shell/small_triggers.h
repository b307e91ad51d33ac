#pragma once
// The scenes' small triggers: one animation, one sound or one object each.
// "Play once" plays over whatever the source already plays.
#include <array>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect.h"

class PlayKidAnim : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlayKidAnim>& type);
    void StarKidAnim();

    engine::Ref<engine::Animator> KidAnimtor;
};

// Restarts a sound instead of layering it: each operation stops its own
// source, then plays its clip once there. An empty source does nothing.
class Animation_Sound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Animation_Sound>& type);
    void StratSound1() { Restart(0); }
    void StratSound2() { Restart(1); }
    void StratSound3() { Restart(2); }

    std::array<engine::Ref<engine::AudioSource>, 3> SourceSound;  // optional each
    std::array<std::shared_ptr<engine::AudioClip>, 3> Sound;

  private:
    void Restart(size_t which);
};

class End_Disable : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<End_Disable>& type);
    void Disable_Me();

    engine::Ref<engine::GameObject> ToDisable;  // optional
};

// Keeps two objects hidden for as long as it is active.
class Hide_Box : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Hide_Box>& type);
    void OnFrame() override;
    void Hide_box() {}

    engine::Ref<engine::GameObject> Button_Box;  // optional
    engine::Ref<engine::GameObject> Box_Shdow;   // optional
};

class EffectSoundToPlay : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<EffectSoundToPlay>& type);
    void StartEffectSound() { AudioSourceEffect->PlayOneShot(effectSounds[0]); }
    void StartEffectSound2() { AudioSourceEffect->PlayOneShot(effectSounds[1]); }
    void StartEffectSound3() { AudioSourceEffect->PlayOneShot(effectSounds[2]); }

    engine::Ref<engine::AudioSource> AudioSourceEffect;
    // EffectSoundToPLay, EffectSoundToPLay2, EffectSoundToPLay3
    std::array<std::shared_ptr<engine::AudioClip>, 3> effectSounds;
};

class PlayNextSound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlayNextSound>& type);
    void StartNextSound() { AudioSourceEffect->PlayOneShot(NextSound); }

    engine::Ref<engine::AudioSource> AudioSourceEffect;
    std::shared_ptr<engine::AudioClip> NextSound;
};

class PlaySound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlaySound>& type);
    void StarBlowingUp() { AudioS->PlayOneShot(BlowingUp); }
    void StarBallonPop() { AudioS->PlayOneShot(BallonPop); }

    engine::Ref<engine::AudioSource> AudioS;
    std::shared_ptr<engine::AudioClip> BlowingUp;
    std::shared_ptr<engine::AudioClip> BallonPop;
};

class WinSound : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<WinSound>& type);
    void StartOkWinSound() { AudioS->PlayOneShot(OkWinSound); }
    void StartStarsSound() { AudioS->PlayOneShot(StarsSound); }

    engine::Ref<engine::AudioSource> AudioS;
    std::shared_ptr<engine::AudioClip> OkWinSound;
    std::shared_ptr<engine::AudioClip> StarsSound;
};
