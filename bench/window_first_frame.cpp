// The app in a real window (DISPLAY must name an X server, e.g. Xvfb): the
// time from the process start to the first frame shown, as the app's stats
// line reports it, for a store that exists already (a second start).
// Skipped without a display.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Runs the binary once; the first-frame time it printed, or a negative number.
double FirstFrameMs(const std::string& prefs) {
    const std::string command = std::string("'") + KIDS_APP_BINARY +
                                "' --frames 3 --stats --prefs '" + prefs + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double ms = -1;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text(line);
        const size_t at = text.find("first frame after ");
        if (at != std::string::npos) ms = std::atof(text.c_str() + at + 18);
    }
    return pclose(out) == 0 ? ms : -1;
}

void BM_WindowFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no DISPLAY: run under Xvfb");
        return;
    }
    const std::string prefs = "/tmp/kids-first-frame-" + std::to_string(getpid()) + ".db";
    FirstFrameMs(prefs);  // makes the store and warms the system's caches
    double total = 0;
    for (auto _ : state) {
        const double ms = FirstFrameMs(prefs);
        if (ms < 0) {
            state.SkipWithError("the app did not show a frame");
            break;
        }
        total += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["first_frame_ms"] = total / static_cast<double>(state.iterations());
    for (const char* suffix : {"", "-wal", "-shm"}) unlink((prefs + suffix).c_str());
}
BENCHMARK(BM_WindowFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
