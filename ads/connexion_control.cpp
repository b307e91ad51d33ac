/*
 * Samples reachability on the first frame and sets three objects from that one value, so Green and
 * Reed get opposite states.
 */
#include "ads/connexion_control.h"

#include "engine/world.h"

namespace {
// A reference that yields no object is skipped, which lets a scene leave out any of the three.
void SetActiveIfSet(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.TryGet()) o->SetActive(active);
}
}  // namespace

void ConnexionControl::Reflect(engine::TypeBuilder<ConnexionControl>& type) {
    type.Field("AdManager", &ConnexionControl::AdManager)
        .Field("Green", &ConnexionControl::Green)
        .Field("Reed", &ConnexionControl::Reed);
}

void ConnexionControl::OnFirstFrame() {
    const bool online = world().services().GetReachability() != engine::Reachability::NotReachable;
    SetActiveIfSet(Green, online);
    SetActiveIfSet(Reed, !online);
    SetActiveIfSet(AdManager, online);
}
