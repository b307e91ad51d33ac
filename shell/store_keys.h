#pragma once
// The shell's counters in the preferences store, and the one way they are written.
#include "engine/prefs.h"

namespace shell {

// Index of the exit question panel for the next exit attempt.
inline constexpr const char* kExitCounterKey = "saved_exittotal";
// Close-button presses since the rate panel last came in.
inline constexpr const char* kRateCounterKey = "saved_Reattotal";

// Every write of the shell is saved at once.
inline void StoreInt(engine::Prefs& prefs, const char* key, int value) {
    prefs.SetInt(key, value);
    prefs.Save();
}

}  // namespace shell
