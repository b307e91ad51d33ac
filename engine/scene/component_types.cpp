#include "engine/scene/component_types.h"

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
