// Loading a scene of 2,000 objects from JSON text: parse and check alone, and
// the whole load (objects, components, fields, references, activation).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/reflect.h"
#include "engine/scene/asset_database.h"
#include "engine/scene/core_components.h"
#include "engine/scene/scene_document.h"
#include "engine/scene/scene_loader.h"
#include "engine/world.h"

namespace {

// Has one field of each kind the scene text sets: a whole number, a fraction, a string, a colour
// and an object reference. A load therefore goes through each of these conversions.
class Tile : public engine::Script {
  public:
    // These names must match the keys under "fields" in MakeScene.
    static void Reflect(engine::TypeBuilder<Tile>& t) {
        t.Field("index", &Tile::index)
            .Field("speed", &Tile::speed)
            .Field("label", &Tile::label)
            .Field("tint", &Tile::tint)
            .Field("next", &Tile::next);
    }
    void OnCreate() override { created = true; }
    int index = 0;
    float speed = 0;
    std::string label;
    engine::Color tint{};
    engine::Ref<engine::GameObject> next;
    bool created = false;
};

// 100 rows of 19 tiles under one root each: 2,000 objects.
std::string MakeScene() {
    using nlohmann::json;
    json objects = json::array();
    for (int row = 0; row < 100; ++row) {
        const std::string rowName = "Row" + std::to_string(row);
        json children = json::array();
        for (int i = 0; i < 19; ++i) {
            // Each tile refers to the next in its row by path, and the last wraps round: in Row0,
            // tile 18 points to Row0/Tile0. The other 18 name a sibling that comes later in the
            // text, so a reference cannot be resolved while its own object is being read.
            const std::string next = rowName + "/Tile" + std::to_string((i + 1) % 19);
            children.push_back(
                {{"name", "Tile" + std::to_string(i)},
                 {"position", {i * 1.5, row * -1.5, 0}},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {64, 64}}}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"size", {1.4, 1.4}}},
                   {{"type", "Tile"},
                    {"fields",
                     {{"index", i},
                      {"speed", 0.5 * i},
                      {"label", "tile " + std::to_string(i)},
                      {"tint", "#80c0ffff"},
                      {"next", {{"object", next}}}}}}}}});
        }
        objects.push_back({{"name", rowName}, {"children", children}});
    }
    return json{{"objects", objects}}.dump();
}

// The types are registered in the same one-time step that builds the text. Both benchmarks fetch
// the text before they make a loader, so Tile is known by the time it is looked up.
const std::string& SceneText() {
    static const std::string text = [] {
        engine::RegisterCoreComponents();
        engine::Registry::Get().Register<Tile>("Tile");
        return MakeScene();
    }();
    return text;
}

void BM_PrepareScene(benchmark::State& state) {
    const std::string& text = SceneText();
    engine::World world;
    engine::AssetDatabase assets(".");
    engine::SceneLoader loader(world, assets);
    for (auto _ : state) {
        // A new document each time, so no iteration starts from an already filled one. The world
        // and loader are reused.
        engine::SceneDocument doc;
        benchmark::DoNotOptimize(loader.Prepare(text, "bench.json", false, doc));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PrepareScene)->Unit(benchmark::kMillisecond);

void BM_LoadScene2000(benchmark::State& state) {
    const std::string& text = SceneText();
    size_t objects = 0;
    for (auto _ : state) {
        // World, asset database and loader are made anew in each iteration, so the figure includes
        // creating and destroying them as well as the load.
        engine::World world;
        engine::AssetDatabase assets(".");
        engine::SceneLoader loader(world, assets);
        if (!loader.LoadText(text, "bench.json")) state.SkipWithError("scene refused");
        // Read here because the world is gone when the iteration ends.
        objects = world.ObjectCount();
        // Keeps log entries from piling up over many loads.
        engine::Log::Clear();
    }
    state.counters["objects"] = static_cast<double>(objects);
    // Counts objects, not scenes, so the reported rate is objects per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
