// Building the draw list of a busy screen: 300 images, 40 texts, 4 radial fills.
#include <benchmark/benchmark.h>

#include "bench/render_scene.h"

namespace {

void BM_BuildDrawList(benchmark::State& state) {
    engine::World world;
    renderbench::BuildScreen(world, 1280, 720);
    engine::DrawList list;
    for (auto _ : state) {
        engine::BuildDrawList(world, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The same with the UI layout the frame runs before it.
void BM_LayoutAndBuildDrawList(benchmark::State& state) {
    engine::World world;
    renderbench::BuildScreen(world, 1280, 720);
    engine::DrawList list;
    for (auto _ : state) {
        engine::LayoutUi(world);
        engine::BuildDrawList(world, list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_LayoutAndBuildDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
