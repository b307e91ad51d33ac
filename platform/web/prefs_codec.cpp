/*
 * Writes a preference as JSON text and reads it back by its JSON type, so the int 42 and the
 * string "42" each return as they were.
 */
#include "platform/web/prefs_codec.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace platform {

std::string EncodePrefValue(const engine::PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    return nlohmann::json(std::get<std::string>(value)).dump();
}

std::optional<engine::PrefValue> DecodePrefValue(const std::string& text) {
    // The false turns exceptions off, so broken text comes back as a discarded value.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    if (j.is_string()) return engine::PrefValue(j.get<std::string>());
    if (j.is_number_integer()) {
        const auto v = j.get<long long>();
        // 3000000000 fits long long but not int, so it gives nothing rather than a changed number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return engine::PrefValue(static_cast<int>(v));
    }
    return std::nullopt;
}

}  // namespace platform
