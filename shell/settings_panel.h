#pragma once
// The parents' settings panel: switches for the voice, the sound effects, the
// music and the captions, and the language, on a modal overlay. The scenes
// reach it only through SettingsButton, which asks the parental gate first.
#include <string>

#include "engine/object.h"
#include "engine/reflect.h"

namespace engine {
class World;
}

class SettingsPanel final : public engine::ComponentImpl<SettingsPanel> {
  public:
    std::string TypeName() const override { return "SettingsPanel"; }

    // Opens the panel on top of the overlays; false when one is up already.
    static bool Open(engine::World& world);
    // The open panel; null when none is up.
    static SettingsPanel* Find(const engine::World& world);

    // What the panel's buttons do.
    void ToggleVoice();
    void ToggleEffects();
    void ToggleMusic();
    void ToggleCaptions();
    // Speaks and writes code from now on; the scene behind is built again in it.
    void ChooseLanguage(const std::string& code);
    void Close();

    // Object names, for the dump and tests.
    static constexpr const char* kRootName = "SettingsPanel";
    static constexpr const char* kVoiceName = "SettingsVoice";
    static constexpr const char* kEffectsName = "SettingsEffects";
    static constexpr const char* kMusicName = "SettingsMusic";
    static constexpr const char* kCaptionsName = "SettingsCaptions";
    static constexpr const char* kDoneName = "SettingsDone";
    // Language buttons are kLanguagePrefix followed by the code ("SettingsLanguage_fr").
    static constexpr const char* kLanguagePrefix = "SettingsLanguage_";

  private:
    void Refresh();
    bool closed_ = false;
};

// The menu's grown-ups button: the parental gate, then the settings panel.
class SettingsButton : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<SettingsButton>& type);
    void OpenSettings();
};
