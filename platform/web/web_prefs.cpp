/*
 * Loads and saves the preference map through two JavaScript functions that exchange JSON text with
 * localStorage. Load decodes the entries and notes their keys in known_; Save sends the whole map
 * plus the known keys that have gone from it, so a dropped preference is deleted while entries
 * this store never took in are not removed. Both report a failure through Refused, and Save
 * changes known_ only after a successful write.
 */
#include "platform/web/web_prefs.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "platform/web/page_notice.h"
#include "platform/web/prefs_codec.h"

namespace {
// clang-format off
// Every entry as JSON [[key, value], ...] in memory the caller frees; null
// when the storage cannot be read at all.
EM_JS(char*, kids_storage_read, (), {
    try {
        var out = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            out.push([key, localStorage.getItem(key)]);
        }
        var text = JSON.stringify(out);
        // UTF-8 can need more bytes than text.length, and stringToUTF8 ends the text with a zero
        // byte that needs room as well.
        var size = lengthBytesUTF8(text) + 1;
        var ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        return ptr;
    } catch (e) {
        console.warn("storage cannot be read: " + e);
        return 0;
    }
});
// Applies {"set": [[key, value], ...], "remove": [key, ...]}; 1 when every
// change is stored, 0 when the storage threw.
EM_JS(int, kids_storage_write, (const char* json), {
    try {
        var change = JSON.parse(UTF8ToString(json));
        for (var i = 0; i < change.set.length; ++i) {
            var kv = change.set[i];
            // An absent key reads as null, which differs from every string, so it is written; an
            // equal value costs no write.
            if (localStorage.getItem(kv[0]) !== kv[1]) localStorage.setItem(kv[0], kv[1]);
        }
        for (var j = 0; j < change.remove.length; ++j) localStorage.removeItem(change.remove[j]);
        return 1;
    } catch (e) {
        console.warn("storage refused a write: " + e);
        return 0;
    }
});
// clang-format on
}  // namespace

namespace platform {

void WebPrefsBackend::Refused(const std::string& what) {
    engine::Log::Error("preferences: " + what + "; progress is kept only while the page is open");
    if (told_) return;
    told_ = true;
    NotifyPage(PageNotice::NotKept,
               "This browser does not let the game store progress (storage full or private "
               "mode). You can keep playing, but stars will not be kept after the page closes.");
}

engine::PrefMap WebPrefsBackend::Load() {
    engine::PrefMap values;
    char* raw = kids_storage_read();
    if (!raw) {
        Refused("the browser's storage cannot be read");
        return values;
    }
    // With exceptions off, broken text parses to a discarded value, which fails the array check
    // below and gives an empty map.
    const nlohmann::json entries = nlohmann::json::parse(raw, nullptr, false);
    std::free(raw);
    if (!entries.is_array()) return values;
    for (const auto& kv : entries) {
        if (!kv.is_array() || kv.size() != 2 || !kv[0].is_string() || !kv[1].is_string()) continue;
        if (auto value = DecodePrefValue(kv[1].get<std::string>())) {
            const std::string key = kv[0].get<std::string>();
            values[key] = *value;
            known_.insert(key);
        }
    }
    return values;
}

bool WebPrefsBackend::Save(const engine::PrefMap& values) {
    nlohmann::json change = {{"set", nlohmann::json::array()}, {"remove", nlohmann::json::array()}};
    for (const auto& [key, value] : values) change["set"].push_back({key, EncodePrefValue(value)});
    for (const std::string& key : known_)
        if (!values.count(key)) change["remove"].push_back(key);
    if (!kids_storage_write(change.dump().c_str())) {
        Refused("the browser's storage refused a write");
        return false;
    }
    // After a failed write known_ stays as it was, so the next Save asks again for the removal of
    // keys still absent from the map.
    known_.clear();
    for (const auto& kv : values) known_.insert(kv.first);
    return true;
}

}  // namespace platform
