#pragma once
// Spawns the stars effect in front of its own object; scene events call it.
#include "engine/math.h"
#include "engine/reflect.h"

class StarsEffect : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<StarsEffect>& t);

    // A copy of starsEffectPrefab at this object's x and y and
    // starEffectZPosition, turned half round about y; nothing without a template.
    void CreateStarsEffect();

    engine::Vec3 tempPosition{};
    engine::Ref<engine::GameObject> starsEffectPrefab;
    float starEffectZPosition = -5;
    engine::Ref<engine::GameObject> starsEffectParent;  // may be empty
};
