#pragma once
// The music switch and the scenes' one-shot players and object switches.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect.h"

// One music flag for the whole run, shared by every Sound_Control and never
// stored: each run starts with music on. Applied every frame, so a change
// shows in every switch of the scene on the next frame.
class Sound_Control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Sound_Control>& type);
    void OnFrame() override;
    void MusicPlay() { SoundCon = kMusicOn; }
    void MusicPause() { SoundCon = kMusicOff; }

    static constexpr int kMusicOn = 1;
    static constexpr int kMusicOff = 2;
    static inline int SoundCon = kMusicOn;

    // Only muted and unmuted here, never stopped or restarted.
    engine::Ref<engine::AudioSource> Music;
    engine::Ref<engine::GameObject> Sound_On;
    engine::Ref<engine::GameObject> Sound_Off;
};

class Music_control : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Music_control>& type);
    void StratMusicGame();

    engine::Ref<engine::AudioSource> SourceMusic;
    std::shared_ptr<engine::AudioClip> MusicGame;
};

// FaidSound and NewFaidSound: the same two fade sounds played once each.
class FadeSounds : public engine::Script {
  public:
    void StarFaidSound() { EffectSound->PlayOneShot(fadeSounds[0]); }
    void StarFaidSound2() { EffectSound->PlayOneShot(fadeSounds[1]); }

    engine::Ref<engine::AudioSource> EffectSound;
    std::array<std::shared_ptr<engine::AudioClip>, 2>
        fadeSounds;  // FaidEffectSound, FaidEffectSound2

  protected:
    template <class T>
    static void ReflectFadeSounds(engine::TypeBuilder<T>& type);
};

class FaidSound : public FadeSounds {
  public:
    static void Reflect(engine::TypeBuilder<FaidSound>& type) { ReflectFadeSounds(type); }
};

class NewFaidSound : public FadeSounds {
  public:
    static void Reflect(engine::TypeBuilder<NewFaidSound>& type) { ReflectFadeSounds(type); }
};

class PlaySoundMenu : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlaySoundMenu>& type);
    void StarDrop1();

    engine::Ref<engine::AudioSource> AudioMenu;
    std::shared_ptr<engine::AudioClip> Drop1;
};

// SetMOff hides Mobject and SetMOn shows it; SetOffRev the other way round.
// Both do nothing while Mobject is empty.
class ObjectSwitch : public engine::Script {
  public:
    engine::Ref<engine::GameObject> Mobject;

  protected:
    void Switch(bool active);
    template <class T>
    static void ReflectSwitch(engine::TypeBuilder<T>& type);
};

class SetOff : public ObjectSwitch {
  public:
    static void Reflect(engine::TypeBuilder<SetOff>& type) { ReflectSwitch(type); }
    void SetMOff() { Switch(false); }
    void SetMOn() { Switch(true); }
};

class SetOffRev : public ObjectSwitch {
  public:
    static void Reflect(engine::TypeBuilder<SetOffRev>& type) { ReflectSwitch(type); }
    void SetMOff() { Switch(true); }
    void SetMOn() { Switch(false); }
};
