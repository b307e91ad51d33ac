#pragma once
// How a preference value is written in the browser's storage: as JSON text
// under the preference's own key, so an integer and a string of digits stay
// apart after a reload (the storage itself keeps strings only).
#include <optional>
#include <string>

#include "engine/prefs.h"

namespace platform {

// 42 -> "42", "red" -> "\"red\"".
std::string EncodePrefValue(const engine::PrefValue& value);
// The value written by EncodePrefValue; nothing for text it never writes
// (another page's entry, or one damaged by hand), which the store skips.
std::optional<engine::PrefValue> DecodePrefValue(const std::string& text);

}  // namespace platform
