#pragma once
// The one place that fills a world's frame steps with the engine's parts:
// animators (step 6), audio upkeep (7), the UI step (8) and, when given, the
// drawing (9). The app, the test fixtures and the benchmarks all call it, so
// every world runs the order written above World::Step.
#include <functional>

namespace engine {

class World;

// Installs animators, audio and the UI step; render, when set, draws at step
// 9 (after this frame's layout, before end-of-frame changes). Replaces the
// steps installed before.
void InstallFrameSteps(World& world, std::function<void(World&)> render = nullptr);

}  // namespace engine
