#pragma once
// The animation module: clips (curves and events), animator controllers
// (parameters, states, transitions; the JSON format is described in
// animator_controller.h) and the Animator component that plays them.
#include "engine/anim/anim_properties.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"

namespace engine {

// Adds the "animator" asset type (controller files), the Animator component
// type (scene keys: "controller": {"animator": path} or null, "enabled";
// dump: enabled, controller, state, normalizedTime, parameters (bools),
// triggers (those set)) and the UI curve properties (image colour, fill). Safe to call again.
void RegisterAnimComponents();

}  // namespace engine
