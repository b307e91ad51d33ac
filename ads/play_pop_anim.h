#pragma once
// Plays the consent prompt's pop-in.
#include "engine/anim/animator.h"
#include "engine/reflect.h"

class PlayPopAnim : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<PlayPopAnim>& type);

    void StarPopAnim();

    engine::Ref<engine::Animator> PopAnim;  // required
};
