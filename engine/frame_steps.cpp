/*
 * Assigns the engine's step functions to a world's frame systems; an empty render leaves the
 * drawing step empty.
 */
#include "engine/frame_steps.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace engine {

void InstallFrameSteps(World& world, std::function<void(World&)> render) {
    FrameSystems& steps = world.systems();
    steps.animate = StepAnimators;
    steps.audio = StepAudio;
    steps.layout = StepUi;
    steps.render = std::move(render);
}

}  // namespace engine
