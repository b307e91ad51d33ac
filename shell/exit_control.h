#pragma once
// The exit prompts: each exit attempt asks one of several question panels,
// in a rotation kept in the store ("saved_exittotal") across runs.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/reflect.h"

// Five panels. Reads the store when created and on every frame, and keeps
// the panel for it shown; ExitControlOk moves the rotation on.
class ExitControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ExitControl>& type);
    void OnCreate() override { ShowStoredPanel(); }
    void OnFrame() override { ShowStoredPanel(); }
    void ExitControlOk();

    static constexpr int kPanels = 5;
    int ExitCobtrolVar = 0;
    std::array<engine::Ref<engine::GameObject>, kPanels> Que;

  private:
    void ShowStoredPanel();
};

// What the two three-panel prompts hold in common.
class ThreePanelExitPrompt : public engine::Script {
  public:
    static constexpr int kPanels = 3;
    int ExitCobtrolVar = 0;
    std::array<engine::Ref<engine::GameObject>, kPanels> Que;
    engine::Ref<engine::GameObject> FaidAnime;  // shown once the exit is confirmed
    engine::Ref<engine::AudioSource> Sound_S;
    std::shared_ptr<engine::AudioClip> OK_Sound;
    std::shared_ptr<engine::AudioClip> NO_Sound;
    std::array<engine::Ref<engine::AudioSource>, 2> Sound_Learn;  // unmuted on leaving the prompt

  protected:
    template <class T>
    static void ReflectCommon(engine::TypeBuilder<T>& type);
    void StoreCounter();
    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
    // Unmutes the lesson sounds and hides the panels.
    void LeavePrompt();
};

// Moves the rotation on at its first frame in each scene load and keeps the
// panel shown (and the ExitControl object hidden) every frame.
class NewExitControl : public ThreePanelExitPrompt {
  public:
    static void Reflect(engine::TypeBuilder<NewExitControl>& type);
    void OnFirstFrame() override;
    void OnFrame() override;
    void Question_Start();
    void ExitControlOk();
    void ExitControlNo() { Refuse(NO_Sound); }
    void ExitControlClose() { Refuse(OK_Sound); }

    engine::Ref<engine::GameObject> ExitControl;  // hidden while a panel is up

  private:
    void Refuse(const std::shared_ptr<engine::AudioClip>& sound);
};

// Steps only when called: reads the store at Question_Start, moves the
// rotation on when the prompt is answered.
class NewExitControl2 : public ThreePanelExitPrompt {
  public:
    static void Reflect(engine::TypeBuilder<NewExitControl2>& type);
    void Question_Start();
    void ExitControlOk();
    void ExitControlNo() { Refuse(NO_Sound); }
    void ExitControlClose() { Refuse(OK_Sound); }

  private:
    void Refuse(const std::shared_ptr<engine::AudioClip>& sound);
};
