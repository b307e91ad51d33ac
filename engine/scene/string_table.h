#pragma once
// Tables of texts by key in named sections, from JSON files
// ({"captions": {"letter_A": "A"}, "shown": {"Apple": "Pomme"}}): the asset
// type "strings". Members that are not objects of strings are left out, so a
// table can carry other facts beside its sections.
#include <map>
#include <memory>
#include <string>

#include "engine/asset.h"

namespace engine {

struct StringTable : Asset {
    static constexpr const char* kAssetType = "strings";

    std::map<std::string, std::map<std::string, std::string>> sections;

    // The text under key in section; null when either is missing.
    const std::string* Find(const std::string& section, const std::string& key) const;
};

// Reads a table from JSON text; null with the reason when it is not an object.
std::shared_ptr<StringTable> ParseStringTable(const std::string& text, std::string& error);

// Adds the "strings" asset type.
void RegisterStringTableAssetType();

}  // namespace engine
