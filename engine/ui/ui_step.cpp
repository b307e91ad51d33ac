/*
 * Runs the interface's part of a frame: pointer clicks first, then scroll views, layout and
 * particles, with both component lists gathered in one walk of the world. The lists hold plain
 * pointers and last for a single StepUi call.
 */
#include "engine/ui/ui.h"

#include "engine/ui/ui_passes.h"
#include "engine/ui/ui_query.h"
#include "engine/world.h"

namespace engine {

void GatherUiLists(World& world, std::vector<ScrollView*>& views,
                   std::vector<ParticleEffect*>& effects) {
    const uint64_t types = ComponentTypeBitOf<ScrollView>() | ComponentTypeBitOf<ParticleEffect>();
    // The type bits only narrow the walk to objects that may match, so each component is still
    // tested for its exact type.
    world.ForEachObjectWith(types, [&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (IsExactly<ScrollView>(*c))
                views.push_back(static_cast<ScrollView*>(c.get()));
            else if (IsExactly<ParticleEffect>(*c))
                effects.push_back(static_cast<ParticleEffect*>(c.get()));
        }
    });
}

void StepUi(World& world, float dt) {
    DispatchUiPointer(world);
    // Gathered after the clicks, which may switch objects on or off or make new ones.
    std::vector<ScrollView*> views;
    std::vector<ParticleEffect*> effects;
    GatherUiLists(world, views, effects);
    StepScrollViewList(world, views, dt);
    LayoutUi(world);
    StepParticleList(effects, dt);
}

}  // namespace engine
