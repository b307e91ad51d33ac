#pragma once
// The animated confirmation dialog ("ResetConfirmDialog"): shows and hides
// itself only through its own animator and the dimming area's ("WhiteArea").
#include "engine/anim/animator.h"
#include "engine/reflect.h"

class Dialog : public engine::Script {
  public:
    static void Reflect(engine::TypeBuilder<Dialog>& t);

    // Fills the animators the scene left empty.
    void OnFirstFrame() override;
    void Show();
    void Hide();

    engine::Ref<engine::Animator> animator;  // the dialog's own
    bool visible = false;
    engine::Ref<engine::Animator> whiteAreaAnimator;  // the dimming area behind it
};
