#include "engine/scene/component_types.h"

namespace engine {

ComponentTypes& ComponentTypes::Get() {
    static ComponentTypes types;
    return types;
}

}  // namespace engine
