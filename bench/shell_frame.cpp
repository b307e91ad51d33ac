// One frame of a menu-like scene: an ExitControl with its five panels, two
// ControlButton bars and a Sound_Control, each reading the store every frame,
// over the SQLite preferences backend (reads come from its in-memory map).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/frame_steps.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/core_components.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "platform/prefs/sqlite_prefs.h"
#include "shell/register.h"

namespace {

// Joins the scene's JSON from text pieces. Objects are referred to by name, so a name changed here
// must change in the fields that use it.
std::string MenuScene() {
    std::string panels, panelFields;
    for (int i = 1; i <= 5; ++i) {
        const std::string n = "Que" + std::to_string(i);
        // Each panel begins with a comma because it follows other objects in the list. The field
        // entries below get one only from the second on, as they open their own braces.
        panels += R"(,{"name": ")" + n + R"("})";
        panelFields +=
            std::string(i > 1 ? "," : "") + R"(")" + n + R"(": {"object": ")" + n + R"("})";
    }
    // Both bars point their three button fields at Bar1, so the two scripts act on the same
    // object.
    std::string bars;
    for (int i = 1; i <= 2; ++i)
        bars += R"(,{"name": "Bar)" + std::to_string(i) + R"(", "components": [{"type": "Animator"},
            {"type": "ControlButton", "fields": {"HomeControllButton": {"object": "Bar1"},
             "StarControllButton": {"object": "Bar1"}, "CloseControllButton": {"object": "Bar1"}}}]})";
    return R"({"objects": [{"name": "Exit", "components": [{"type": "ExitControl", "fields": {)" +
           panelFields +
           R"(}}]}, {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false},
             {"type": "Sound_Control", "fields": {"Music": {"object": "Music"},
              "Sound_On": {"object": "On"}, "Sound_Off": {"object": "Off"}}}]},
           {"name": "On"}, {"name": "Off"})" +
           bars + panels + "]}";
}

void BM_MenuFrame(benchmark::State& state) {
    // All registrations come before the load, since the scene names types such as Animator,
    // AudioSource and ExitControl.
    engine::RegisterCoreComponents();
    engine::RegisterUiComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    RegisterShellScripts();
    const char* base = std::getenv("KIDS_BENCH_TMP");
    std::string dir =
        (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
        "shell-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, so from here on dir holds the real folder name.
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    {
        // This block ends the lifetime of the world and loader before the folder with the store's
        // file is deleted.
        engine::World world;
        world.SetPrefs(std::make_shared<engine::Prefs>(
            std::make_shared<platform::SqlitePrefsBackend>(dir + "/prefs.db")));
        // The values are stored before the scene is loaded, so the scripts find them from their
        // first frame and the save is not timed.
        world.prefs().SetInt("saved_exittotal", 2);
        world.prefs().SetInt("saved_Reattotal", 5);
        world.prefs().Save();
        engine::InstallFrameSteps(world);
        engine::AssetDatabase assets(dir);
        engine::SceneLoader loader(world, assets);
        if (!loader.LoadText(MenuScene(), "menu.json")) {
            state.SkipWithError("scene refused");
            return;
        }
        // One untimed frame takes the start-up work out of the measurement.
        world.Step(1.0f / 60);
        for (auto _ : state) world.Step(1.0f / 60);
    }
    std::error_code ec;
    // With an error code argument, a failed removal does not throw.
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
