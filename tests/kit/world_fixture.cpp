/*
 * Sets up worlds for tests, clearing the shared log and instance slots first so that nothing
 * carries over from an earlier test.
 */
#include "tests/kit/world_fixture.h"

#include "engine/frame_steps.h"
#include "engine/instance_slot.h"

namespace testkit {

engine::Camera& AddMainCamera(engine::World& world, float orthographicSize, engine::Vec3 position) {
    engine::GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition(position);
    auto& c = camera.AddComponent<engine::Camera>();
    c.orthographicSize = orthographicSize;
    return c;
}

void StepSoundAndAnimation(engine::World& world) {
    engine::InstallFrameSteps(world);
}

WorldFixture::WorldFixture() {
    engine::Log::Clear();
    engine::ResetInstanceSlots();
    engine::InstallFrameSteps(world);
}

// The margin absorbs rounding: fifty steps of 0.02f may sum to slightly under 1, and would
// otherwise cost an extra frame.
void WorldFixture::StepUntil(double time) {
    while (world.time().time + 1e-6 < time) world.Step(dt);
}

engine::GameObject& WorldFixture::Find(const std::string& path) {
    engine::GameObject* o = world.FindPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

}  // namespace testkit
