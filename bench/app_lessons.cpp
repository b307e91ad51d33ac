// The lessons and the menu at 1280x720, drawn offscreen: start of a session
// to the first drawn menu frame, one frame of each lesson and check (the
// heaviest is the one to watch), the peak memory of the kidsapp binary on a
// way through the consent prompt, every lesson and every check, and the size
// of the baked assets.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/app_setup.h"
#include "app/build_settings.h"
#include "engine/scene/scene_manager.h"
#include "platform/desktop/data_dirs.h"
#include "tests/e2e/journey.h"
#include "tools/content/content_tables.h"
#include "tools/lessongen/scene_kit.h"
#include "tools/lessongen/scene_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

app::Options Offscreen(const std::string& scene) {
    app::Options o;
    o.headless = true;
    o.memoryPrefs = true;
    o.scene = scene;
    o.screenshotDir = e2e::TempPath("frames");
    return o;
}

std::unique_ptr<app::AppSession> StartSession(const app::Options& options) {
    auto session = std::make_unique<app::AppSession>(options);
    std::string error;
    if (!session->Start(error)) throw std::runtime_error(error);
    return session;
}

const content::Content& Tables() {
    return content::ContentOf(KIDS_CONTENT_DIR);
}

std::vector<std::string> Screens() {
    std::vector<std::string> names;
    for (const content::Lesson& l : Tables().lessons) names.push_back(l.scene);
    for (const content::Check& c : Tables().checks) names.push_back(c.scene);
    return names;
}

// Session start (registration, store, offscreen frame, the menu scene) to the
// end of its first drawn frame.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto session = StartSession(Offscreen(Tables().menu.scene));
        session->StepFrame();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame (step and draw) of a lesson or check after its opening frames.
void BM_ScreenFrame(benchmark::State& state) {
    const std::string scene = Screens().at(static_cast<size_t>(state.range(0)));
    state.SetLabel(scene);
    auto session = StartSession(Offscreen(scene));
    for (int i = 0; i < 60; ++i) session->StepFrame();
    if (session->scenes().CurrentName() != scene) {
        state.SkipWithError("the screen did not load");
        return;
    }
    for (auto _ : state) session->StepFrame();
}
BENCHMARK(BM_ScreenFrame)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);

// The way through the app: consent, then every lesson forward through all its
// panels and home, then every check through three items and home.
std::vector<e2e::PointerEvent> WholeWay(int& frames) {
    e2e::Journey j;
    j.Wait(e2e::kToMenu);
    j.Tap("Canvas/Consent/Card/Accept");
    j.Wait(5);
    auto open = [&](const std::string& scene) {
        const content::Menu& menu = Tables().menu;
        for (int page = 0; page < 2; ++page) {
            const auto& targets = page == 0 ? menu.firstPage : menu.secondPage;
            for (size_t i = 0; i < targets.size(); ++i) {
                if (targets[i] != scene) continue;
                if (page == 1) j.Tap("Canvas/Menu/More");
                j.Tap("Canvas/Menu/Pages/" + lessongen::MenuFields()[i] + (page ? "2" : ""));
                if (!j.WaitForScene(scene)) throw std::runtime_error("no way into " + scene);
                return;
            }
        }
    };
    // Home from a lesson or check, closing the interstitial when one comes.
    auto home = [&] {
        j.Tap("Canvas/Bar/Home");
        j.Wait(3);
        const std::string close = e2e::InterstitialClose(j.Now());
        if (!close.empty()) {
            j.Wait(e2e::kAdCloseDelay);
            j.Tap(close);
        }
        if (!j.WaitForScene(Tables().menu.scene)) throw std::runtime_error("no way home");
    };
    for (const content::Lesson& lesson : Tables().lessons) {
        open(lesson.scene);
        for (int n = 0; n < lesson.items.count; ++n) j.Tap("Canvas/Nav/Next");
        home();
    }
    for (const content::Check& check : Tables().checks) {
        open(check.scene);
        j.Tap("Canvas/Intro/Start");
        for (int i = 1; i <= 3; ++i) {
            const std::string item = "Canvas/Items/" + lessongen::Numbered("Item", i);
            j.Wait(2);
            j.Tap(item + "/B/Balloon" + std::to_string(i));
            j.Wait(2);
            j.Tap(item + "/A/Next");
        }
        home();
    }
    frames = j.frame() + 10;
    return j.events();
}

// The binary's own peak, drawing every frame offscreen on the whole way.
void BM_PeakMemoryThroughTheWholeApp(benchmark::State& state) {
    int frames = 0;
    std::vector<e2e::PointerEvent> events;
    try {
        events = WholeWay(frames);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const std::string replay = e2e::TempPath("way.json");
    std::ofstream(replay) << e2e::ReplayJson(events).dump();
    long peakKb = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {
            KIDS_APP_BINARY, "--headless",           "--prefs",  ":memory:",
            "--frames",      std::to_string(frames), "--replay", replay,
            "--screenshot",  e2e::TempPath("frames")};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = 0;
        rusage usage{};
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) {
            state.SkipWithError("the run through the app failed");
            return;
        }
        peakKb = usage.ru_maxrss;
    }
    state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PeakMemoryThroughTheWholeApp)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the build bakes: pictures, voices, effects, music, shapes and scenes.
void BM_BakedAssetsSize(benchmark::State& state) {
    namespace fs = std::filesystem;
    uintmax_t bytes = 0, files = 0;
    for (auto _ : state) {
        bytes = files = 0;
        std::string error;
        const auto& dirs = platform::AppDataDirs(settings::kAppName, error);
        if (!dirs) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const auto& entry : fs::recursive_directory_iterator(dirs->baked))
            if (entry.is_regular_file()) {
                bytes += entry.file_size();
                ++files;
            }
    }
    state.counters["baked_kb"] = static_cast<double>(bytes / 1024);
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_BakedAssetsSize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
