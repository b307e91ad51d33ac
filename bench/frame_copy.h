#pragma once
// The least any frame costs: one copy of a frame buffer of the same size.
// Both sides of the ratio are measured in this thread's CPU time, so other
// work on a shared machine does not move it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace benchkit {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// CPU seconds of one full-frame memcpy, the best of several runs.
inline double FrameCopySeconds(int width, int height) {
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    std::vector<uint8_t> from(bytes, 1), to(bytes, 0);
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
        const double t0 = ThreadSeconds();
        for (int i = 0; i < 10; ++i) {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::ClobberMemory();
        }
        best = std::min(best, (ThreadSeconds() - t0) / 10);
    }
    return best;
}

}  // namespace benchkit
