/*
 * Turns JSON text into sections of keyed texts and registers that reader as an asset type. A load
 * reads the file's text through the asset database and hands it to the parser; both steps get the
 * same error string, and a failure in either ends in a null asset.
 */
#include "engine/scene/string_table.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"
#include "engine/scene/component_types.h"

namespace engine {

const std::string* StringTable::Find(const std::string& section, const std::string& key) const {
    auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

std::shared_ptr<StringTable> ParseStringTable(const std::string& text, std::string& error) {
    // The last argument turns exceptions off, so malformed text gives a discarded value and is
    // refused below together with a top-level array or number.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto table = std::make_shared<StringTable>();
    for (auto s = j.begin(); s != j.end(); ++s) {
        if (!s->is_object()) continue;
        // The section is made before its entries are checked, so {"a": {"n": 1}} leaves an empty
        // section "a", in which Find returns null for "n".
        auto& section = table->sections[s.key()];
        for (auto e = s->begin(); e != s->end(); ++e)
            if (e->is_string()) section[e.key()] = e->get<std::string>();
    }
    return table;
}

void RegisterStringTableAssetType() {
    AssetTypes::Get().Add({StringTable::kAssetType, nullptr,
                           [](AssetDatabase& assets, const std::string& path, std::string& error) {
                               std::string text;
                               if (!assets.ReadText(path, text, error))
                                   return std::shared_ptr<Asset>();
                               return std::shared_ptr<Asset>(ParseStringTable(text, error));
                           }});
}

}  // namespace engine
