// One frame of the tracing controller while a radial stroke is being traced:
// the pointer read, the hand cursor, the ray cast among 40 colliders and the
// radial fill.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/camera.h"
#include "engine/frame_steps.h"
#include "engine/physics2d.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "tracing/game_manager.h"
#include "tracing/register.h"
#include "tracing_base/shapes_manager.h"

namespace {

// A radial stroke around the origin (its start and body are 2 of the
// colliders) among other stroke bodies spread over the top of the screen.
engine::GameObject& BuildShape(engine::World& world, int colliders) {
    // The shape is built as a template, and the catalogue entry refers to it as its prefab.
    engine::GameObject& root = world.CreateTemplate("O-shape");
    auto& shape = root.AddComponent<Shape>();
    engine::GameObject& paths = world.CreateObject("Paths", &root);
    engine::GameObject& p = world.CreateObject("Path-0-1", &paths);
    p.SetTag("Path");
    shape.paths.emplace_back(&p.AddComponent<Path>());
    engine::GameObject& fill = world.CreateObject("Fill", &p);
    fill.SetTag("Fill");
    fill.AddComponent<engine::Image>().SetFillAmount(0);
    engine::GameObject& start = world.CreateObject("Start", &p);
    start.SetTag("Start");
    // This is the point the pointer presses first: at 0 degrees screenAt gives (0, -1). Its z of
    // -1 puts it nearer the camera, at z = -10, than the body.
    start.SetLocalPosition({0, -1, -1});
    auto& startCollider = start.AddComponent<engine::Collider2D>();
    startCollider.kind = engine::ColliderKind::Circle;
    startCollider.radius = 0.2f;
    engine::GameObject& body = world.CreateObject("Body", &p);
    body.SetTag("Collider");
    // Reaches 1.4 from the origin each way, so the traced circle of radius 1 stays inside it.
    body.AddComponent<engine::Collider2D>().size = {2.8f, 2.8f};
    // Starts at 2 because the start and body already count: an argument of 40 adds 38 others, and
    // 2 adds none.
    for (int i = 2; i < colliders; ++i) {
        engine::GameObject& other = world.CreateObject("Other", &root);
        other.SetTag("Collider");
        // Spreads them from x = -3.42 to 3.61 for 40 colliders. They span y = 2.3 to 2.7, clear of
        // the body's top at 1.4, so the pointer never touches one.
        other.SetLocalPosition({-3.8f + 0.19f * static_cast<float>(i % 40), 2.5f, 0});
        other.AddComponent<engine::Collider2D>().size = {0.15f, 0.4f};
    }
    return root;
}

void BM_TracingFrameRadialStroke(benchmark::State& state) {
    RegisterTracingScripts();
    RegisterCatalogueScripts();
    engine::World world;
    world.SetScreenSize(800, 600);
    engine::InstallFrameSteps(world);
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    const engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    // The component itself is not const, so writing through the cast is well defined.
    const_cast<engine::Camera&>(camera).orthographicSize = 3;

    engine::GameObject& catalogueObject = world.CreateObject("Catalogue");
    // Kept inactive while its script is added and filled, then switched on, so activation finds
    // the shape list complete. The GameManager object below follows the same order.
    catalogueObject.SetActive(false);
    ShapesManager::Shape entry;
    entry.gamePrefab = &BuildShape(world, static_cast<int>(state.range(0)));
    catalogueObject.AddComponent<ShapesManager>().shapes.push_back(entry);
    catalogueObject.SetActive(true);

    engine::GameObject& hand = world.CreateObject("Hand");
    hand.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& next = world.CreateObject("NextButton");
    engine::GameObject& home = world.CreateObject("HomeButton");
    engine::GameObject& order = world.CreateObject("ShapeOrder");
    engine::GameObject& effect = world.CreateObject("WinEffect");
    engine::GameObject& shapes = world.CreateObject("Shapes");
    engine::GameObject& holder = world.CreateObject("GameManager");
    holder.SetActive(false);
    auto& gm = holder.AddComponent<GameManager>();
    gm.hand = &hand;
    gm.NextButtonToSet = &next;
    gm.HomeButtonToSet = &home;
    gm.shapeOrder = &order.AddComponent<engine::Text>();
    gm.winEffect = &effect.AddComponent<engine::ParticleEffect>();
    gm.shapeParent = &shapes;
    holder.SetActive(true);
    // These frames run before the press, so the stroke begins in a scene that has already started.
    world.Step(1.0f / 60);
    world.Step(1.0f / 60);

    // Maps an angle to a screen point on the unit circle, starting at the bottom: 0 gives (0, -1),
    // 90 gives (-1, 0) and 180 gives (0, 1).
    auto screenAt = [&](float degrees) {
        const float r = degrees * 0.017453292f;
        return camera.WorldToScreen({-std::sin(r), -std::cos(r), 0});
    };
    world.input().PointerDown(screenAt(0));
    world.Step(1.0f / 60);
    // Without a stroke in progress the loop would time idle frames, so the run is given up here.
    if (gm.path.IsEmpty()) {
        state.SkipWithError("the stroke did not start");
        return;
    }
    // Round and back again, never reaching the completion angle.
    float degrees = 0;
    for (auto _ : state) {
        // Runs 10, 20 and so on up to 300, then jumps to 0: 31 positions in a cycle.
        degrees = degrees >= 300 ? 0 : degrees + 10;
        // The move is set before the step so that the same frame reads it.
        world.input().PointerMove(screenAt(degrees));
        world.Step(1.0f / 60);
    }
    // Checked again because a stroke dropped midway would leave cheaper frames in the average.
    if (gm.path.IsEmpty()) state.SkipWithError("the stroke was lost while tracing");
    state.counters["fill"] = gm.fillAmount;
}
// 40 colliders is the scene to watch; 2 shows what the controller costs without the others.
BENCHMARK(BM_TracingFrameRadialStroke)->Arg(40)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
