#pragma once
// Makes sure the shared objects of the app (the sound holder and the like)
// exist in every scene: each template is copied in when the scene lacks an
// active object of its name.
#include <vector>

#include "engine/reflect.h"

class SingletonManager : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<SingletonManager>& type);

    void OnCreate() override;

    std::vector<engine::Ref<engine::GameObject>> values;  // templates, in order; empty ones skipped
};
