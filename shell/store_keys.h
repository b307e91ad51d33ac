#pragma once
// The shell's counters in the preferences store, and the one way they are written.
#include <string>

#include "engine/prefs.h"

namespace shell {

// Index of the exit question panel for the next exit attempt.
inline constexpr const char* kExitCounterKey = "saved_exittotal";
// Close-button presses since the rate panel last came in.
inline constexpr const char* kRateCounterKey = "saved_Reattotal";

// The parents' settings, keys of our own beside the ones above: 1 switches the
// voice lines, the sound effects or the captions off (a missing key reads 0,
// so everything starts on).
inline constexpr const char* kVoiceOffKey = "settings_voice_off";
inline constexpr const char* kEffectsOffKey = "settings_effects_off";
inline constexpr const char* kCaptionsOffKey = "settings_captions_off";
// The language of the voices and the words on screen ("fr"); missing: English.
inline constexpr const char* kLanguageKey = "settings_language";

// Every write of the shell is saved at once.
inline void StoreInt(engine::Prefs& prefs, const char* key, int value) {
    prefs.SetInt(key, value);
    prefs.Save();
}
inline void StoreString(engine::Prefs& prefs, const char* key, const std::string& value) {
    prefs.SetString(key, value);
    prefs.Save();
}

}  // namespace shell
