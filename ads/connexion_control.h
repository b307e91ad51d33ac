#pragma once
// Shows whether the internet can be reached, once per scene, and lets the ad
// manager's object run only when it can. Later changes are not followed.
#include "engine/reflect.h"

class ConnexionControl : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<ConnexionControl>& type);

    void OnFirstFrame() override;

    engine::Ref<engine::GameObject> AdManager;  // optional
    engine::Ref<engine::GameObject> Green;      // optional: online
    engine::Ref<engine::GameObject> Reed;       // optional: offline
};
