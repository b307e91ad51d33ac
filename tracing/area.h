#pragma once
// The animated overlay behind the win panels. One animator is shared by every
// Area operation, taken from the first Area script created.
#include "engine/reflect.h"

namespace engine {
class Animator;
}

class Area : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Area>& t);

    ~Area() override;
    void OnCreate() override;
    void OnEnable() override;

    // Sets / clears "Running" on the shared animator; nothing without one.
    static void Show();
    static void Hide();

    static inline engine::Ref<engine::Animator> AreaAnimator;

  private:
    // The script whose object holds AreaAnimator: its end empties the slot even
    // when the world goes without running hooks.
    static inline const Area* holder_ = nullptr;
};
