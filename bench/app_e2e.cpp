// The whole app on its real scenes drawn offscreen (1280x720 unless the case
// names its size): from the start of a session to the first drawn album frame
// with all its thumbnails, the album frame that builds the table, one tracing
// frame against a plain copy of the frame, and the peak memory of a run
// through the album and three shapes.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "album/table_shape.h"
#include "app/app_setup.h"
#include "app/dump.h"
#include "bench/frame_copy.h"
#include "engine/log.h"
#include "tests/e2e/e2e_kit.h"
#include "tracing_base/shapes_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kTiles = 73;
// A table that is not built after this many frames counts as a failed run.
constexpr int kMostFrames = 120;

// The stats mode makes the headless session draw every frame offscreen.
app::Options Offscreen(const std::string& scene, int width = kWidth, int height = kHeight) {
    app::Options o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = scene;
    o.width = width;
    o.height = height;
    o.screenshotDir = e2e::TempPath("frames");
    o.stats = true;
    return o;
}

std::unique_ptr<app::AppSession> StartSession(const app::Options& options) {
    auto session = std::make_unique<app::AppSession>(options);
    std::string error;
    if (!session->Start(error)) throw std::runtime_error(error);
    if (!session->HasBackend()) throw std::runtime_error("the session draws nothing");
    return session;
}

// Tiles built so far, on pages shown or not.
int Tiles(app::AppSession& session) {
    int n = 0;
    session.world().ForEachObject([&n](engine::GameObject& o) {
        if (o.GetComponent<TableShape>()) ++n;
    });
    return n;
}

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

long MaxRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// In a child process: the album, a tap on its first tile, three shapes traced
// with the next button between them, every frame drawn. The child's peak is
// at least the parent's peak at the fork, so this runs first and the
// parent's figure is reported beside it.
void BM_PeakMemoryAlbumAndThreeShapes(benchmark::State& state) {
    long peakKb = 0;
    const long parentKb = MaxRssKb();
    // Made here so the child's files land in this process's folder, which is removed at exit.
    const std::string frames = e2e::TempPath("frames");
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            int code = 1;
            try {
                e2e::RunPlan base;
                base.width = kWidth;
                base.height = kHeight;
                const e2e::FlowScript script = e2e::AlbumThroughShapes(3, base);
                e2e::RunPlan run = base;
                run.scene = "Album";
                run.events = script.events;
                run.frames = script.frames;
                run.screenshotDir = frames;
                const e2e::RunResult result = e2e::RunInProcess(run);
                code =
                    result.exitCode == 0 && result.dump["prefs"].contains("Numbers-Shape-2-Stars")
                        ? 0
                        : 3;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "peak run: %s\n", e.what());
            }
            _exit(code);
        }
        int status = 0;
        rusage usage{};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the run through the album and three shapes failed");
            break;
        }
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
    state.counters["parent_rss_kb"] = static_cast<double>(parentKb);
}
BENCHMARK(BM_PeakMemoryAlbumAndThreeShapes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Session start (registration, store, offscreen frame, the album scene) up
// to the end of the first drawn frame that shows all the thumbnails.
void BM_StartToAlbumWithThumbnails(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto session = StartSession(Offscreen("Album"));
        for (frames = 0; Tiles(*session) < kTiles && frames < kMostFrames; ++frames)
            session->StepFrame();
        const auto t1 = Clock::now();
        if (Tiles(*session) < kTiles) {
            state.SkipWithError("the album built no full table");
            break;
        }
        state.SetIterationTime(Seconds(t0, t1));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToAlbumWithThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond);

// The one album frame (step and draw) in which the table of 73 tiles is built,
// in this thread's CPU time (other work on a shared machine does not move it).
void BM_AlbumBuildFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        auto session = StartSession(Offscreen("Album", w, h));
        double seconds = -1;
        for (int frame = 0; frame < kMostFrames && seconds < 0; ++frame) {
            const double t0 = benchkit::ThreadSeconds();
            session->StepFrame();
            const double t1 = benchkit::ThreadSeconds();
            if (Tiles(*session) >= kTiles) seconds = t1 - t0;
        }
        if (seconds < 0) {
            state.SkipWithError("the album built no full table");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_AlbumBuildFrame)
    ->Args({kWidth, kHeight})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One frame (step and draw) of the tracing screen on A while its first stroke
// is being traced, the finger going to and fro along it short of completion.
void BM_TracingFrame(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const std::string name = e2e::ShapeNames().front();
    ShapesManager::Shape::selectedShapeID = 0;
    engine::Log::Clear();
    auto session = StartSession(Offscreen("Game", w, h));
    for (int i = 1; i < e2e::kFirstPress; ++i) session->StepFrame();
    e2e::ScreenMap map;
    std::string error;
    if (!map.Read(app::DumpWorld(session->world()), e2e::Layout(name), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const shapegen::Stroke& stroke = e2e::Model(name).strokes.front();
    auto at = [&](double t) {
        const e2e::Point p = map.ModelToScreen(stroke.At(t));
        return engine::Vec2{static_cast<float>(p.x), static_cast<float>(p.y)};
    };
    engine::Input& input = session->world().input();
    input.PointerDown(at(0));
    session->StepFrame();
    constexpr int kSteps = 40;  // 0 .. 0.6 of the stroke and back
    int step = 0;
    const double t0 = benchkit::ThreadSeconds();
    for (auto _ : state) {
        const int phase = step++ % (2 * kSteps);
        const double t = 0.6 * (phase < kSteps ? phase : 2 * kSteps - phase) / kSteps;
        input.PointerMove(at(t));
        session->StepFrame();
    }
    const double perFrame = (benchkit::ThreadSeconds() - t0) /
                            static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_frame_copy"] = perFrame / benchkit::FrameCopySeconds(w, h);
    // A trace lost on the way would have timed frames of an idle screen.
    const e2e::json dump = app::DumpWorld(session->world());
    const e2e::json* fill = e2e::StrokeFill(dump, name, e2e::Layout(name).paths.front().name);
    if (!fill || !(fill->at("fillAmount").get<double>() > 0))
        state.SkipWithError("the stroke was not being traced");
}
BENCHMARK(BM_TracingFrame)
    ->Args({kWidth, kHeight})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
