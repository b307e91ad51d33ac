/*
 * Builds an album in code and gives tests handles to the parts of it they inspect. Constructing
 * the fixture registers the scripts, makes the sprites and writes a throwaway set of scene files
 * for the scene manager. A test then stores progress and registers a catalogue, calls BuildAlbum
 * to assemble canvas, templates, slider and table, and steps two frames so the table fills the
 * groups with tiles. The lookups at the end find those tiles by name, so they need BuildAlbum and
 * the build frames first.
 */
#include "tests/table/album_scene.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "album/group.h"
#include "album/pointer.h"
#include "album/register.h"
#include "album/table_shape.h"
#include "engine/anim/animator.h"
#include "engine/physics2d.h"
#include "tracing/path.h"
#include "tracing/register.h"
#include "tracing/shape.h"
#include "tracing_base/data_manager.h"

using engine::GameObject;
using engine::Vec2;

namespace tabletest {

namespace {

GameObject& MakeUi(engine::World& world, const std::string& name, GameObject* parent, Vec2 size) {
    GameObject& o = world.CreateObject(name, parent);
    o.rect().sizeDelta = size;
    return o;
}

// The Idle state gets no clip and no transitions, so a script can set the named Bool on the
// animator while nothing visibly plays.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& parameter) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({parameter, engine::ParameterType::Bool, false});
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

// The directories come first because an output stream does not create them. The stream is a
// temporary, so it is flushed and closed when the statement ends and the file can be read as soon
// as this returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

AlbumScene::AlbumScene() {
    RegisterTracingScripts();
    RegisterAlbumScripts();
    // This is static and outlives a fixture, so a selection left by an earlier test in the same
    // process would leak into the next one.
    ShapesManager::Shape::selectedShapeID = 0;
    // Deliberately not the 1280 x 720 design size: a thumbnail scaled by screen pixels would miss
    // the scale the thumbnail tests expect.
    world.SetScreenSize(2000, 1000);
    starOn = engine::MakeSolidSprite(2, 2, {1, 1, 0, 1}, "starOn");
    starOff = engine::MakeSolidSprite(2, 2, {0.3f, 0.3f, 0.3f, 1}, "starOff");
    lit = engine::MakeSolidSprite(2, 2, {1, 1, 1, 1}, "lit");
    unlit = engine::MakeSolidSprite(2, 2, {0, 0, 0, 1}, "unlit");

    // Small scene files so loading by name can be seen to happen.
    std::random_device random;
    // The random suffix keeps fixtures running at the same time from sharing, and later deleting,
    // one directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("table_tests_" + std::to_string(random()));
    assetRoot = root.string();
    // Logo is in the build list but gets no file here; Album and Game each hold one object whose
    // name proves which scene was loaded.
    WriteFile(root / "scenes/build.json", R"({"scenes": ["Logo", "Album", "Game"]})");
    WriteFile(root / "scenes/Album.json", R"({"objects": [{"name": "AlbumScreen"}]})");
    WriteFile(root / "scenes/Game.json", R"({"objects": [{"name": "GameScreen"}]})");
    scenes = std::make_unique<engine::SceneManager>(world, assetRoot);
    // Throwing here fails the test before its body runs, with a clear reason, instead of leaving
    // later loads by name to fail.
    if (!scenes->LoadBuildList()) throw std::runtime_error("build list not read");
}

AlbumScene::~AlbumScene() {
    // As a member, the manager would otherwise outlive this body and still exist while its files
    // are being removed.
    scenes.reset();
    std::error_code ignored;
    // The error_code overload reports a file that cannot be removed without throwing; an exception
    // leaving a destructor would end the whole test run.
    std::filesystem::remove_all(assetRoot, ignored);
}

GameObject& AlbumScene::ShapeTemplate(const std::string& name, int strokes) {
    GameObject& root = world.CreateTemplate(name);
    root.rect().sizeDelta = {300, 300};
    auto& shape = root.AddComponent<Shape>();
    root.AddComponent<engine::Animator>().SetController(Controller(name));
    GameObject& hand = world.CreateObject("TracingHand", &root);
    hand.AddComponent<engine::Animator>().SetController(Controller("Click"));
    world.CreateObject("Collider", &root);
    GameObject& paths = world.CreateObject("Paths", &root);
    // One controller serves all the number badges of the template, while the shape and its hand
    // get their own.
    auto badge = Controller("Select");
    for (int s = 0; s < strokes; ++s) {
        // The name carries the stroke's two numbers, s and s + 1: two strokes give Path-0-1 and
        // Path-1-2. Saved colours are looked up by these numbers, so the pattern matters.
        GameObject& p =
            world.CreateObject("Path-" + std::to_string(s) + "-" + std::to_string(s + 1), &paths);
        p.SetTag("Path");
        shape.paths.emplace_back(&p.AddComponent<Path>());
        GameObject& start = world.CreateObject("Start", &p);
        start.SetTag("Start");
        start.AddComponent<engine::Collider2D>().kind = engine::ColliderKind::Circle;
        GameObject& fill = world.CreateObject("Fill", &p);
        fill.SetTag("Fill");
        auto& image = fill.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        image.color = templateFill;
        // Empty and in templateFill, so a path painted from a saved colour can be told from one
        // left alone.
        image.SetFillAmount(0);
        GameObject& numbers = world.CreateObject("Numbers", &p);
        for (int b = 0; b < 2; ++b) {
            // The badges repeat the numbers in the path's name: stroke 1 gets badges 1 and 2.
            GameObject& number = world.CreateObject(std::to_string(s + b), &numbers);
            number.SetTag("Number");
            number.AddComponent<engine::Animator>().SetController(badge);
        }
    }
    return root;
}

void AlbumScene::RegisterCatalogue(int count, int strokes, const std::vector<int>& newPages) {
    // The template is made once, so the stroke count of a later call has no effect.
    if (!shapeTemplate) shapeTemplate = &ShapeTemplate("A-shape", strokes);
    GameObject& holder = world.CreateObject("Catalogue");
    // The holder stays inactive until the list is filled, so the catalogue does not become active
    // with no entries.
    holder.SetActive(false);
    auto& catalogue = holder.AddComponent<ShapesManager>();
    for (int i = 0; i < count; ++i) {
        ShapesManager::Shape entry;
        // All entries share one template, so editing it alters each tile; a test that wants one
        // odd shape replaces that entry's gamePrefab.
        entry.gamePrefab = shapeTemplate;
        // With newPages {5, 8} and a count of 10, entries 5 and 8 are marked. A number outside the
        // catalogue matches nothing.
        entry.newPage = std::find(newPages.begin(), newPages.end(), i) != newPages.end();
        catalogue.shapes.push_back(entry);
    }
    holder.SetActive(true);
}

// Assembles and wires the scene without stepping it. The table starts its build in its first
// frame, so a caller may still change the returned table or the templates before then.
ShapesTable& AlbumScene::BuildAlbum() {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();

    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->rect().anchorMin = {0, 0};
    canvas->rect().anchorMax = {1, 1};
    canvas->rect().sizeDelta = {0, 0};

    sliderObject = &MakeUi(world, "Slider", canvas, {1000, 600});
    sliderObject->AddComponent<engine::Image>();
    groups = &MakeUi(world, "Groups", sliderObject, {0, 0});
    // Pinned to the slider's left edge over its full height, with the pivot on that edge, so a
    // wider content grows to the right.
    groups->rect().anchorMin = {0, 0};
    groups->rect().anchorMax = {0, 1};
    groups->rect().pivot = {0, 0.5f};
    auto& groupsGrid = groups->AddComponent<engine::GridLayoutGroup>();
    groupsGrid.constraint = engine::GridConstraint::FixedRowCount;
    groupsGrid.constraintCount = 1;
    pointers = &MakeUi(world, "Pointers", canvas, {500, 20});
    // With centred anchors the slider's bottom edge is at -300; this row, 20 high, spans -340 to
    // -320 and so clears it.
    pointers->rect().anchoredPosition = {0, -330};
    auto& pointersGrid = pointers->AddComponent<engine::GridLayoutGroup>();
    pointersGrid.constraint = engine::GridConstraint::FixedRowCount;
    pointersGrid.constraintCount = 1;
    label = &MakeUi(world, "CollectedStars", canvas, {200, 50});
    label->AddComponent<engine::Text>();
    GameObject& groupLabel = MakeUi(world, "GroupNumber", canvas, {200, 50});
    groupLabel.AddComponent<engine::Text>();
    loading = &MakeUi(world, "Loading", canvas, {100, 100});
    bright = &MakeUi(world, "ShapeBright", canvas, {120, 120});

    // The table finds the tile's children by name. Renaming Lock stops the build at the first
    // tile, whereas a tile without Accuracy is still built.
    tileTemplate = &world.CreateTemplate("ShapeTile");
    tileTemplate->rect().sizeDelta = {100, 100};
    tileTemplate->AddComponent<TableShape>();
    tileTemplate->AddComponent<engine::Image>();
    tileTemplate->AddComponent<engine::Button>();
    // Room for a thumbnail of the 300 x 300 shape template at the album's scale.
    MakeUi(world, "Content", tileTemplate, {300, 300});
    MakeUi(world, "Cover", tileTemplate, {100, 100});
    MakeUi(world, "Lock", tileTemplate, {30, 30});
    GameObject& stars = MakeUi(world, "Stars", tileTemplate, {90, 30});
    for (const char* star : {"FirstStar", "SecondStar", "ThirdStar"})
        MakeUi(world, star, &stars, {30, 30}).AddComponent<engine::Image>();
    GameObject& badge = MakeUi(world, "Accuracy", tileTemplate, {40, 20});
    // Off in the template, so a tile shows the badge when the build switches it on for a stored
    // accuracy.
    badge.SetActive(false);
    MakeUi(world, "Label", &badge, {40, 20}).AddComponent<engine::Text>();

    groupTemplate = &world.CreateTemplate("GroupTemplate");
    groupTemplate->SetTag(Group::kTag);
    groupTemplate->rect();
    groupTemplate->AddComponent<Group>();
    groupTemplate->AddComponent<engine::GridLayoutGroup>();

    pointerTemplate = &world.CreateTemplate("PointerTemplate");
    pointerTemplate->SetTag(Pointer::kTag);
    pointerTemplate->rect();
    pointerTemplate->AddComponent<Pointer>();
    pointerTemplate->AddComponent<engine::Button>();
    pointerTemplate->AddComponent<engine::Image>();

    auto& view = sliderObject->AddComponent<engine::ScrollView>();
    view.content = groups;
    view.vertical = false;
    slider = &sliderObject->AddComponent<ScrollSlider>();
    slider->groupsGridLayout = &groupsGrid;
    slider->scrollContent = groups;
    slider->pointersGridLayout = &pointersGrid;
    // This label has no member of its own; tests reach it through the slider.
    slider->currentGroupText = groupLabel.GetComponent<engine::Text>();
    slider->pointerEnabled = lit;
    slider->pointerDisabled = unlit;

    events = &world.CreateObject("UIEvents").AddComponent<UIEvents>();

    GameObject& tableObject = world.CreateObject("Table");
    table = &tableObject.AddComponent<ShapesTable>();
    table->groupsParent = groups;
    table->pointersParent = pointers;
    table->collectedStarsText = label->GetComponent<engine::Text>();
    table->loading = loading;
    table->shapeBright = bright;
    table->starOn = starOn;
    table->starOff = starOff;
    table->shapePrefab = tileTemplate;
    table->shapesGroupPrefab = groupTemplate;
    table->pointerPrefab = pointerTemplate;
    // Set at the end because the table's object does not exist yet when the slider is wired.
    slider->callBackHolder = &tableObject;
    return *table;
}

// Passing kAbsent lets a parameterised test cover a missing key as well as a stored 0 or -1.
// Values are written unchecked, so out-of-range ones can be tested too.
void AlbumScene::SetStars(int id, int stars) {
    if (stars != kAbsent) prefs().SetInt(DataManager::GetStarsStrKey(id), stars);
}

// A stored 1 locks a shape other than the first; 0, 2 or no key leaves it unlocked.
void AlbumScene::SetLock(int id, int lock) {
    if (lock != kAbsent) prefs().SetInt(DataManager::GetLockedStrKey(id), lock);
}

// CompleteFirst(2) stores stars for shapes 0 and 1 and unlocks shapes 1 and 2. Shape 0 gets no
// lock key.
void AlbumScene::CompleteFirst(int n, int stars) {
    for (int id = 0; id < n; ++id) {
        SetStars(id, stars);
        SetLock(id + 1, 0);
    }
}

// Searches each group because the group holding a tile depends on the tiles per group and the
// marked pages. A missing tile throws, naming the ID, instead of handing back a null.
GameObject& AlbumScene::Tile(int id) {
    for (GameObject* group : groups->children())
        if (GameObject* tile = group->FindChild("Shape-" + std::to_string(id))) return *tile;
    throw std::runtime_error("no tile " + std::to_string(id));
}

// Exactly one child is required, so a tile without a picture, or with two, fails here.
GameObject& AlbumScene::Thumbnail(int id) {
    GameObject* content = Tile(id).FindChild("Content");
    if (!content || content->ChildCount() != 1) throw std::runtime_error("no thumbnail");
    return *content->Child(0);
}

GameObject& AlbumScene::PathOf(int id, const std::string& pathName) {
    GameObject* path = Thumbnail(id).FindPath("Paths/" + pathName);
    if (!path) throw std::runtime_error("no path " + pathName);
    return *path;
}

// The star index counts from 0 to 2 and is not checked.
engine::Image& AlbumScene::StarImage(int id, int star) {
    const char* names[] = {"FirstStar", "SecondStar", "ThirdStar"};
    return *Tile(id).FindPath(std::string("Stars/") + names[star])->GetComponent<engine::Image>();
}

// Names come in child order, so one comparison checks both which children exist and how they are
// arranged.
std::vector<std::string> AlbumScene::ChildNames(const GameObject& parent) const {
    std::vector<std::string> names;
    for (const GameObject* child : parent.children()) names.push_back(child->name());
    return names;
}

}  // namespace tabletest
