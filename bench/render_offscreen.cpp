// Software rendering of the busy screen offscreen, against copying a frame
// buffer of the same size (the least any frame costs); the ratio is reported
// as the counter x_frame_copy (CPU time of this thread on both sides).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "bench/frame_copy.h"
#include "bench/render_scene.h"
#include "platform/sdl/sdl_video.h"

namespace {

enum class Change {
    None,    // the unchanged list costs only the check that nothing changed
    Clear,   // every frame differs in its clear colour, so all of it is drawn again
    Scroll,  // everything moves a pixel each frame: the most the frames' pieces are compared
};

void RenderOffscreen(benchmark::State& state, Change change) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    engine::World world;
    renderbench::BuildScreen(world, w, h);
    engine::DrawList list;
    engine::BuildDrawList(world, list);
    platform::SdlVideo video;
    std::string error;
    if (!video.Init({"", w, h, true, false}, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    video.Render(list);  // textures uploaded before timing
    video.Present();
    const double t0 = benchkit::ThreadSeconds();
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (change == Change::Clear) list.clearColor.b = (n % 2) ? 0.5f : 0.25f;
        if (change == Change::Scroll)
            for (engine::DrawVertex& v : list.vertices) v.position.y += (n % 2) ? 1.0f : -1.0f;
        video.Render(list);
        video.Present();
    }
    const double perFrame =
        (benchkit::ThreadSeconds() - t0) / static_cast<double>(state.iterations());
    state.counters["x_frame_copy"] = perFrame / benchkit::FrameCopySeconds(w, h);
    state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
void BM_RenderOffscreenWhole(benchmark::State& state) {
    RenderOffscreen(state, Change::Clear);
}
void BM_RenderOffscreenUnchanged(benchmark::State& state) {
    RenderOffscreen(state, Change::None);
}
void BM_RenderOffscreenScrolled(benchmark::State& state) {
    RenderOffscreen(state, Change::Scroll);
}
BENCHMARK(BM_RenderOffscreenWhole)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOffscreenUnchanged)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderOffscreenScrolled)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

void BM_FrameCopy(benchmark::State& state) {
    const size_t bytes = static_cast<size_t>(state.range(0)) * state.range(1) * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_FrameCopy)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
