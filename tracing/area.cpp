/*
 * Raises and clears one running flag on an animator slot shared by all instances. The first script
 * created with an Animator on its object fills the slot, and enabling any instance clears the
 * flag.
 */
#include "tracing/area.h"

#include "engine/anim/animator.h"
#include "tracing/animator_flags.h"
#include "tracing_base/scene_contract.h"

void Area::Reflect(engine::TypeBuilder<Area>&) {}

Area::~Area() {
    // A script that does not hold the slot leaves the shared animator in place when it ends.
    if (holder_ == this) {
        holder_ = nullptr;
        AreaAnimator = nullptr;
    }
}

void Area::OnCreate() {
    if (holder_ && AreaAnimator) return;
    AreaAnimator = gameObject().GetComponent<engine::Animator>();
    holder_ = AreaAnimator ? this : nullptr;
}

void Area::OnEnable() {
    Hide();
}

void Area::Show() {
    if (engine::Animator* animator = AreaAnimator.TryGet())
        animator->SetTrigger(contract::kRunningParameter);
}

void Area::Hide() {
    if (engine::Animator* animator = AreaAnimator.TryGet())
        ClearAnimatorFlag(*animator, contract::kRunningParameter);
}
