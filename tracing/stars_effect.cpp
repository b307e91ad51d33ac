/*
 * Places a copy of a template at its own object's x and y with a configured z, under a parent if
 * one is set.
 */
#include "tracing/stars_effect.h"

#include "engine/world.h"

namespace {
// The effect is always shown turned half round about y.
constexpr engine::Vec3 kFacingCamera{0, 180, 0};
}  // namespace

void StarsEffect::Reflect(engine::TypeBuilder<StarsEffect>& t) {
    t.Field("tempPosition", &StarsEffect::tempPosition)
        .Field("starsEffectPrefab", &StarsEffect::starsEffectPrefab)
        .Field("starEffectZPosition", &StarsEffect::starEffectZPosition)
        .Field("starsEffectParent", &StarsEffect::starsEffectParent)
        .Operation("CreateStarsEffect", &StarsEffect::CreateStarsEffect);
}

void StarsEffect::CreateStarsEffect() {
    const engine::GameObject* prefab = starsEffectPrefab.TryGet();
    if (!prefab) return;
    const engine::Vec3 own = gameObject().position();
    // With the default z of -5, an object at (3, 2, 7) gives (3, 2, -5). Without a template the
    // earlier value stays.
    tempPosition = {own.x, own.y, starEffectZPosition};
    engine::GameObject& effect = world().Instantiate(*prefab, tempPosition, {});
    if (engine::GameObject* parent = starsEffectParent.TryGet()) effect.SetParent(parent, true);
    // Written last, after any parenting, so it replaces whatever turn the copy had by then.
    effect.SetEulerAngles(kFacingCamera);
}
