// The album's worst frame: the one in which ShapesTable builds the whole
// table (tiles of four-stroke shapes in groups of 12, their pointers, stars
// and traced colours), with the UI layout of that frame and the slider's Init.
// Run for 36, 144 and 360 shapes: the cost per shape should stay flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "album/group.h"
#include "album/pointer.h"
#include "album/register.h"
#include "album/scroll_slider.h"
#include "album/shapes_table.h"
#include "album/table_shape.h"
#include "album/ui_events.h"
#include "engine/anim/animator.h"
#include "engine/frame_steps.h"
#include "engine/physics2d.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "tracing/path.h"
#include "tracing/register.h"
#include "tracing/shape.h"
#include "tracing_base/data_manager.h"
#include "tracing_base/shapes_manager.h"

namespace {

using engine::GameObject;

// Used both for the template's paths and for the saved colours, so that each path has a colour
// stored for it.
constexpr int kStrokes = 4;

// Creates an object and sets its size in one call. The world owns it; the reference is for wiring
// it up.
GameObject& Ui(engine::World& world, const std::string& name, GameObject* parent,
               engine::Vec2 size) {
    GameObject& o = world.CreateObject(name, parent);
    o.rect().sizeDelta = size;
    return o;
}

// The smallest controller an animator can be given here: one bool parameter, false at first, and a
// single Idle state with no transitions added. Each call makes a new controller.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& parameter) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({parameter, engine::ParameterType::Bool, false});
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

// A traceable shape template as the album copies it into each tile.
GameObject& ShapeTemplate(engine::World& world, const std::string& name) {
    GameObject& root = world.CreateTemplate(name);
    root.rect().sizeDelta = {300, 300};
    auto& shape = root.AddComponent<Shape>();
    root.AddComponent<engine::Animator>().SetController(Controller(name));
    world.CreateObject("TracingHand", &root)
        .AddComponent<engine::Animator>()
        .SetController(Controller("Click"));
    world.CreateObject("Collider", &root).AddComponent<engine::Collider2D>();
    GameObject& paths = world.CreateObject("Paths", &root);
    // One controller shared by all the number badges of this template: four strokes with two
    // badges each make eight animators on it.
    auto badge = Controller("Select");
    // Names run from Path-0-1 to Path-3-4. BuildAlbumScene saves its colours under the same pairs,
    // s and s + 1.
    for (int s = 0; s < kStrokes; ++s) {
        GameObject& p =
            world.CreateObject("Path-" + std::to_string(s) + "-" + std::to_string(s + 1), &paths);
        p.SetTag("Path");
        p.rect().sizeDelta = {60, 200};
        shape.paths.emplace_back(&p.AddComponent<Path>());
        GameObject& start = world.CreateObject("Start", &p);
        start.SetTag("Start");
        start.AddComponent<engine::Collider2D>().kind = engine::ColliderKind::Circle;
        GameObject& fill = Ui(world, "Fill", &p, {60, 200});
        fill.SetTag("Fill");
        auto& image = fill.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        // An empty fill: the stroke starts untraced.
        image.SetFillAmount(0);
        GameObject& numbers = world.CreateObject("Numbers", &p);
        // Badges are named s + b, so stroke 0 has "0" and "1" and stroke 3 has "3" and "4";
        // neighbouring strokes share a name.
        for (int b = 0; b < 2; ++b) {
            GameObject& number = Ui(world, std::to_string(s + b), &numbers, {20, 20});
            number.SetTag("Number");
            number.AddComponent<engine::Image>();
            number.AddComponent<engine::Animator>().SetController(badge);
        }
    }
    return root;
}

// The album scene with its table's first frame run: the next frame builds it.
void BuildAlbumScene(engine::World& world, int entries) {
    world.SetScreenSize(1280, 720);
    engine::InstallFrameSteps(world);
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();

    // Progress as after a while of play: a third of the shapes done, colours saved.
    {
        // The inner braces end the batch before the catalogue is built.
        engine::Prefs::Batch batch(world.prefs());
        // For 36 entries this gives shapes 0 to 11 two stars and four colours each, 48 colours in
        // all, and unlocks shapes 1 to 12. The saved progress grows with the catalogue, so reading
        // it is part of the cost per shape.
        for (int id = 0; id < entries / 3; ++id) {
            DataManager::SaveShapeStars(id, StarsNumber::TWO);
            DataManager::SaveShapeLockedStatus(id + 1, false);
            for (int s = 0; s < kStrokes; ++s)
                DataManager::SaveShapePathColor(id, s, s + 1, {1, 0.5f, 0, 1});
        }
    }

    GameObject& catalogueObject = world.CreateObject("Catalogue");
    // Kept inactive while the list is filled, so the catalogue becomes active only with all its
    // shapes in place.
    catalogueObject.SetActive(false);
    auto& catalogue = catalogueObject.AddComponent<ShapesManager>();
    for (int i = 0; i < entries; ++i) {
        ShapesManager::Shape entry;
        // Each entry gets a template of its own, so the table copies distinct shapes rather than
        // one shared one. The entry keeps a pointer to an object the world holds.
        entry.gamePrefab = &ShapeTemplate(world, "S" + std::to_string(i) + "-shape");
        catalogue.shapes.push_back(entry);
    }
    catalogueObject.SetActive(true);

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // Anchored to opposite corners with no size difference, the canvas covers the screen.
    canvas.rect().anchorMin = {0, 0};
    canvas.rect().anchorMax = {1, 1};
    canvas.rect().sizeDelta = {0, 0};
    GameObject& sliderObject = Ui(world, "Slider", &canvas, {1000, 600});
    sliderObject.AddComponent<engine::Image>();
    GameObject& groups = Ui(world, "Groups", &sliderObject, {0, 0});
    // Anchored to the left edge at full height with the pivot on the left, so the content extends
    // to the right from there.
    groups.rect().anchorMin = {0, 0};
    groups.rect().anchorMax = {0, 1};
    groups.rect().pivot = {0, 0.5f};
    auto& groupsGrid = groups.AddComponent<engine::GridLayoutGroup>();
    // A single row puts the groups side by side, which fits the horizontal-only scroll view below.
    groupsGrid.constraint = engine::GridConstraint::FixedRowCount;
    groupsGrid.constraintCount = 1;
    GameObject& pointers = Ui(world, "Pointers", &canvas, {500, 20});
    auto& pointersGrid = pointers.AddComponent<engine::GridLayoutGroup>();
    pointersGrid.constraint = engine::GridConstraint::FixedRowCount;
    pointersGrid.constraintCount = 1;
    GameObject& label = Ui(world, "CollectedStars", &canvas, {200, 50});
    label.AddComponent<engine::Text>();
    GameObject& loading = Ui(world, "Loading", &canvas, {100, 100});

    // Copied for each shape. With its background, cover, lock and three stars a tile brings six
    // images, besides the shape inside it.
    GameObject& tile = world.CreateTemplate("ShapeTile");
    tile.rect().sizeDelta = {100, 100};
    tile.AddComponent<TableShape>();
    tile.AddComponent<engine::Image>();
    tile.AddComponent<engine::Button>();
    Ui(world, "Content", &tile, {100, 100});
    Ui(world, "Cover", &tile, {100, 100}).AddComponent<engine::Image>();
    Ui(world, "Lock", &tile, {30, 30}).AddComponent<engine::Image>();
    GameObject& stars = Ui(world, "Stars", &tile, {90, 30});
    for (const char* star : {"FirstStar", "SecondStar", "ThirdStar"})
        Ui(world, star, &stars, {30, 30}).AddComponent<engine::Image>();
    GameObject& group = world.CreateTemplate("GroupTemplate");
    // The benchmark counts objects with this tag after the timed step to see that the table was
    // built.
    group.SetTag(Group::kTag);
    group.rect();
    group.AddComponent<Group>();
    group.AddComponent<engine::GridLayoutGroup>();
    GameObject& pointer = world.CreateTemplate("PointerTemplate");
    pointer.SetTag(Pointer::kTag);
    pointer.rect();
    pointer.AddComponent<Pointer>();
    pointer.AddComponent<engine::Button>();
    pointer.AddComponent<engine::Image>();

    auto& view = sliderObject.AddComponent<engine::ScrollView>();
    view.content = &groups;
    view.vertical = false;
    // Shares its object with the scroll view, and both point at the same Groups object.
    auto& slider = sliderObject.AddComponent<ScrollSlider>();
    slider.groupsGridLayout = &groupsGrid;
    slider.scrollContent = &groups;
    slider.pointersGridLayout = &pointersGrid;

    world.CreateObject("UIEvents").AddComponent<UIEvents>();
    // The table's references are all set before the first step below, so its first frame finds
    // them complete.
    auto& table = world.CreateObject("Table").AddComponent<ShapesTable>();
    table.groupsParent = &groups;
    table.pointersParent = &pointers;
    table.collectedStarsText = label.GetComponent<engine::Text>();
    table.loading = &loading;
    table.starOn = engine::MakeSolidSprite(2, 2, {1, 1, 0, 1}, "starOn");
    table.starOff = engine::MakeSolidSprite(2, 2, {0.3f, 0.3f, 0.3f, 1}, "starOff");
    table.shapePrefab = &tile;
    table.shapesGroupPrefab = &group;
    table.pointerPrefab = &pointer;
    world.Step(1.0f / 60);  // the table's first frame starts the build
}

// The library may call this several times for one size while it settles the iteration count, so
// registration is repeated and has to tolerate that.
void BM_AlbumBuildFrame(benchmark::State& state) {
    RegisterTracingScripts();
    RegisterAlbumScripts();
    const int entries = static_cast<int>(state.range(0));
    // Rounds up to whole groups of 12: 36 shapes give 47 / 12 = 3 groups, and 37 would give 4.
    const size_t groups = static_cast<size_t>((entries + 11) / 12);
    for (auto _ : state) {
        // Building a new world, checking it and destroying it all happen with the clock stopped;
        // only the single step between is measured. Every iteration needs a new world, because the
        // table's building frame comes once per scene.
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        BuildAlbumScene(*world, entries);
        state.ResumeTiming();
        world->Step(1.0f / 60);
        state.PauseTiming();
        // A step that built nothing would look very fast, so a wrong group count is reported as an
        // error instead of a time.
        if (world->FindAllWithTag(Group::kTag).size() != groups)
            state.SkipWithError("table not built");
        // Destroyed here, while the clock is stopped; left to the end of the scope, it would be
        // timed.
        world.reset();
        state.ResumeTiming();
    }
    // Counts shapes rather than frames, so the reported rate can be compared between sizes: a
    // steady rate means a flat cost per shape.
    state.SetItemsProcessed(state.iterations() * entries);
}
// The sizes span a factor of 160, up to 5760 shapes in 480 groups, so a cost that grows faster
// than the number of shapes stands out.
BENCHMARK(BM_AlbumBuildFrame)
    ->Arg(36)
    ->Arg(144)
    ->Arg(360)
    ->Arg(1440)
    ->Arg(2880)
    ->Arg(5760)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
