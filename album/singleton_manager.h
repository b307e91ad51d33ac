#pragma once
// Makes sure the shared objects of the app (the sound holder and the like)
// exist in every scene: each template is copied in when the scene lacks an
// active object of its name.
#include <array>

#include "engine/reflect.h"

class SingletonManager : public engine::Script {
  public:
    static constexpr int kMaxValues = 8;

    static void Reflect(engine::TypeBuilder<SingletonManager>& type);

    void OnCreate() override;

    // Templates, walked in order; empty slots are skipped. Scene fields values1 .. values8.
    std::array<engine::Ref<engine::GameObject>, kMaxValues> values;
};
