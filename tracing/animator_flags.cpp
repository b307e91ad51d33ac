/*
 * Looks up the parameter's declared type in the animator's controller to choose the clearing call;
 * without a controller the index stays -1 and SetBool is used.
 */
#include "tracing/animator_flags.h"

#include "engine/anim/animator.h"

void ClearAnimatorFlag(engine::Animator& animator, const std::string& name) {
    const auto& controller = animator.controller();
    const int index = controller ? controller->FindParameter(name) : -1;
    if (index >= 0 &&
        controller->parameters[static_cast<size_t>(index)].type == engine::ParameterType::Trigger)
        animator.ResetTrigger(name);
    else
        animator.SetBool(name, false);
}
