#pragma once
// The parents' settings: voice lines, sound effects and captions on or off,
// and the language the app speaks and writes. They are stored under keys of
// our own (store_keys.h) and applied to the engine's sound routing and text
// translator. The music keeps its own per-run flag (Sound_Control).
//
// A voice line in another language plays the clip of the same name in that
// language's folder (baked/voices/fr/letter_A.ogg for baked/voices/letter_A.ogg);
// when that clip is missing the English one plays, with one warning line per
// clip. The words on screen come from the language's words file, read when a
// scene is built, so a change shows from the next scene load.
#include <array>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {
class World;
}

namespace shell {

struct LanguageChoice {
    const char* code;
    const char* name;  // as the language calls itself
};
// English first: the default, and what a missing clip or word falls back to.
inline constexpr std::array<LanguageChoice, 4> kLanguages{
    {{"en", "English"}, {"fr", "Français"}, {"es", "Español"}, {"de", "Deutsch"}}};
inline constexpr const char* kEnglish = "en";

// Where the baked voices and their words files sit in the asset database.
inline constexpr const char* kVoicesFolder = "baked/voices/";

class AppSettings {
  public:
    // Reads the settings from world's store and installs the sound routing,
    // the captions and the text translator. Assets load through the current
    // scene manager, so call it once the folders are mounted.
    static void Install(engine::World& world);
    // Forgets the installed routing and translator (tests).
    static void Uninstall();

    static bool VoiceOn();
    static bool EffectsOn();
    static bool CaptionsOn();
    static const std::string& Language();
    // Each stores the choice at once and applies it.
    static void SetVoiceOn(engine::World& world, bool on);
    static void SetEffectsOn(engine::World& world, bool on);
    static void SetCaptionsOn(engine::World& world, bool on);
    // False, nothing changed, when code is not one of kLanguages.
    static bool SetLanguage(engine::World& world, const std::string& code);

    // The word shown for an English text of a scene file in the language.
    static std::string Shown(const std::string& english);
    // The caption of a voice line (the clip the scene named); empty when it has none.
    static std::string CaptionOf(const engine::AudioClip& asked);
};

}  // namespace shell
