// Bilinear sampling of white pictures, as the offscreen renderer does it for
// scaled and turned sprites: the SSE2 sampler against the plain one other
// CPUs run, scaled along the axes (up and down) and turned, with
// and without a triangle's coverage as weights.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <vector>

#include "platform/pixman/alpha_sampler.h"
#include "platform/pixman/pixman_images.h"

namespace {

constexpr int kPicture = 128, kOut = 256;

enum Map { kUp = 0, kDown = 1, kTurned = 2 };

pixman_transform_t MapFor(int map) {
    double m[6] = {0.5, 0, 0, 0, 0.5, 0};  // up 2x
    if (map == kDown) m[0] = m[4] = 0.45;  // a larger picture drawn smaller, below
    if (map == kTurned) {
        const double c = std::cos(0.4) * 0.3, s = std::sin(0.4) * 0.3;
        const double turned[6] = {c, s, 5, -s, c, 40};
        for (int i = 0; i < 6; ++i) m[i] = turned[i];
    }
    return platform::MakeTransform(m);
}

void Sample(benchmark::State& state, bool simd) {
    const int map = static_cast<int>(state.range(0));
    const bool weighted = state.range(1) != 0;
    // The down case reads a picture twice the size so the same pixels are drawn.
    const int size = map == kDown ? kPicture * 2 : kPicture;
    std::vector<uint8_t> picture(static_cast<size_t>(size) * size);
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 37 % 251);
    std::vector<uint8_t> weights(static_cast<size_t>(kOut) * kOut);
    for (size_t i = 0; i < weights.size(); ++i)
        weights[i] = (i / kOut + i % kOut) % 7 == 0 ? 0 : 255;
    std::vector<uint8_t> out(static_cast<size_t>(kOut) * kOut);
    const pixman_transform_t t = MapFor(map);
    const platform::AlphaPicture p{picture.data(), size, size, size};
    for (auto _ : state) {
        (simd ? platform::SampleAlpha : platform::SampleAlphaPlain)(
            p, t, 0, 0, kOut, kOut, out.data(), kOut, weighted ? weights.data() : nullptr, kOut);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kOut * kOut);
}

void BM_SampleAlpha(benchmark::State& state) {
    Sample(state, true);
}
void BM_SampleAlphaPlain(benchmark::State& state) {
    Sample(state, false);
}
// Arguments: the map (0 up, 1 down, 2 turned), weighted (0, 1).
BENCHMARK(BM_SampleAlpha)->ArgsProduct({{kUp, kDown, kTurned}, {0, 1}});
BENCHMARK(BM_SampleAlphaPlain)->ArgsProduct({{kUp, kDown, kTurned}, {0, 1}});

}  // namespace

BENCHMARK_MAIN();
