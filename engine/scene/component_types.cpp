/*
 * Holds the shared tables of component and asset types, each created on the first Get call so that
 * registering code can fill them at any time, and words the warning for a refused value.
 */
#include "engine/scene/component_types.h"

#include <nlohmann/json.hpp>

namespace engine {

ComponentTypes& ComponentTypes::Get() {
    static ComponentTypes types;
    return types;
}

AssetTypes& AssetTypes::Get() {
    static AssetTypes types;
    return types;
}

}  // namespace engine

namespace engine {

void WarnValue(SceneContext& ctx, const std::string& key, const std::string& expected,
               const nlohmann::json& found) {
    std::string brief;
    if (found.is_array())
        brief = "an array of " + std::to_string(found.size());
    else if (found.is_object())
        brief = "an object";
    else
        brief = found.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // 45 bytes plus the dots make 48, the longest text shown.
    if (brief.size() > 48) brief = brief.substr(0, 45) + "...";
    ctx.Warn("'" + key + "' takes " + expected + ", found " + brief + "; skipped");
}

}  // namespace engine
