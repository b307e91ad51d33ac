#pragma once
// A world built in code with the app's frame steps (no drawing) and every
// instance slot empty, stepped with a fixed time step, with injected pointer
// and key events and the log at hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "engine/world.h"

namespace testkit {

// A main camera (tagged "MainCamera") at position with that orthographic size.
engine::Camera& AddMainCamera(engine::World& world, float orthographicSize,
                              engine::Vec3 position = {0, 0, -10});
// Installs the app's frame steps (animators, audio, UI) into a world the
// fixture did not make; WorldFixture's own world has them from the start.
void StepSoundAndAnimation(engine::World& world);

class WorldFixture : public ::testing::Test {
  protected:
    WorldFixture();

    // Runs frames of the fixed step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Runs frames until at least the given engine time has passed.
    void StepUntil(double time);
    void PointerDown(float x, float y) { world.input().PointerDown({x, y}); }
    void PointerMove(float x, float y) { world.input().PointerMove({x, y}); }
    void PointerUp(float x, float y) { world.input().PointerUp({x, y}); }
    void Press(engine::Key k) { world.input().PressKey(k); }
    engine::GameObject& Find(const std::string& path);
    int LogCount(const std::string& text) const { return engine::Log::Count(text); }
    int ErrorCount() const { return engine::Log::Count("error: "); }

    engine::World world;
    float dt = 0.02f;
};

}  // namespace testkit
