// Arbitrary bytes as the build list: refused with the place, or names that
// are usable as scene file names and listed once each.
#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"
#include "engine/scene/scene_manager.h"
#include "tools/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json j = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    engine::BuildList list;
    std::string error;
    if (!list.Parse(j, error)) {
        if (error.empty() || list.Count() != 0) __builtin_trap();
        return 0;
    }
    std::set<std::string> seen;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& name = *list.NameAt(i);
        std::string why;
        // Every listed scene's file is a path the asset database accepts.
        if (!seen.insert(name).second || list.IndexOf(name) != i ||
            !engine::AssetDatabase::CheckPath(engine::BuildList::ScenePath(name), why))
            __builtin_trap();
    }
    if (list.NameAt(list.Count()) != nullptr) __builtin_trap();
    return 0;
}
