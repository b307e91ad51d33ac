#include "engine/ui/ui.h"

#include "engine/world.h"

namespace engine {

void StepUi(World& world, float dt) {
    DispatchUiPointer(world);
    StepScrollViews(world, dt);
    LayoutUi(world);
    StepParticles(world, dt);
}

}  // namespace engine
