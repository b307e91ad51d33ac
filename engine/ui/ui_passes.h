#pragma once
// The per-frame passes over lists gathered once by StepUi (one walk over the
// world instead of one per pass).
#include <vector>

namespace engine {

class World;
class ScrollView;
class ParticleEffect;

// Gathers the scroll views and particle effects of the world (inactive ones included).
void GatherUiLists(World& world, std::vector<ScrollView*>& views,
                   std::vector<ParticleEffect*>& effects);
void StepScrollViewList(World& world, const std::vector<ScrollView*>& views, float dt);
void StepParticleList(const std::vector<ParticleEffect*>& effects, float dt);

}  // namespace engine
