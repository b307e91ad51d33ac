#pragma once
// Runs a controller on a small object tree for a few frames, with its
// parameters flipped on the way, so transitions, curves and events are
// exercised as well as the reading.
#include <memory>

#include "engine/anim/anim.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/world.h"

namespace fuzz {

inline void RunController(const std::shared_ptr<const engine::AnimatorController>& controller) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Root");
    world.CreateObject("Hand", &root);
    world.CreateObject("Eye", &world.CreateObject("Face", &root));
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(controller);
    world.systems().animate = [](engine::World& w, float dt) { engine::StepAnimators(w, dt); };
    for (int frame = 0; frame < 12; ++frame) {
        const auto& parameters = controller->parameters;
        if (!parameters.empty()) {
            const auto& p = parameters[static_cast<size_t>(frame) % parameters.size()];
            if (p.type == engine::ParameterType::Trigger)
                animator.SetTrigger(p.name);
            else
                animator.SetBool(p.name, frame % 2 == 0);
        }
        world.Step(frame % 3 == 0 ? 0.25f : 0.02f);
    }
}

}  // namespace fuzz
