// Cost of the tracing screen's shape operations on a full screen (timer and
// rating, win dialog, reset dialog, overlay, next button):
// - CreateShape of a 4-stroke shape, with the destruction of the old copy
//   (a frame runs untimed between builds);
// - OnShapeComplete with its six saves (stars, unlock, four stroke colours),
//   on the SQLite store (one synced commit per save) and, for comparison,
//   in memory. The store holds a 26-shape album's keys. The SQLite store lives
//   under $KIDS_BENCH_TMP or the system temp folder; that disk decides the figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "album/dialog.h"
#include "album/progress.h"
#include "album/register.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/frame_steps.h"
#include "engine/instance_slot.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "platform/prefs/sqlite_prefs.h"
#include "tracing/area.h"
#include "tracing/audio_sources.h"
#include "tracing/game_manager.h"
#include "tracing/register.h"
#include "tracing_base/data_manager.h"
#include "tracing_base/shapes_manager.h"

namespace {

// BuildTemplate makes this many paths, named "Path-0-1" up to "Path-3-4", and adds one trigger for
// each to the root's animator.
constexpr int kStrokes = 4;
// FillAlbum writes ids 0 to 25, which takes in id 1, the shape that the Screen selects and
// RunCompletions checks.
constexpr int kAlbumShapes = 26;
constexpr float kFrame = 1.0f / 60;

using Parameters = std::vector<std::pair<std::string, engine::ParameterType>>;

// Gives the object an animator with the named parameters, each starting at false, and a single
// state without a clip. No transition is added, so setting a trigger has a parameter to land on
// but leads to no other state.
engine::Animator& Animated(engine::GameObject& object, const Parameters& parameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters)
        controller->parameters.push_back({name, type, false});
    controller->states.push_back({"Idle", nullptr, 1});
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A letter of kStrokes strokes, each with its fill, start collider, body
// collider and two number badges, as the shape templates have them.
engine::GameObject& BuildTemplate(engine::World& world) {
    const auto trigger = engine::ParameterType::Trigger;
    // The letter is made as a template and not as a plain object, since catalogue entries refer to
    // it as their prefab and CreateShape puts copies on screen.
    engine::GameObject& root = world.CreateTemplate("E-letter");
    auto& shape = root.AddComponent<Shape>();
    engine::GameObject& paths = world.CreateObject("Paths", &root);
    // The list starts with the two triggers that belong to the whole shape and grows by one per
    // stroke in the loop, which is why the root gets its animator only after the loop.
    Parameters parameters = {{"E-letter", trigger}, {"Completed", trigger}};
    for (int i = 0; i < kStrokes; ++i) {
        const std::string name = "Path-" + std::to_string(i) + "-" + std::to_string(i + 1);
        engine::GameObject& p = world.CreateObject(name, &paths);
        p.SetTag("Path");
        // The strokes stand at x = -1.5, -0.5, 0.5 and 1.5. With body colliders 0.4 wide,
        // neighbours one unit apart do not overlap.
        p.SetLocalPosition({-1.5f + static_cast<float>(i), 0, 0});
        auto& path = p.AddComponent<Path>();
        path.fillMethod = FillMethod::Linear;
        // The order in this list is the stroke order, so index i holds "Path-i-(i+1)".
        shape.paths.emplace_back(&path);
        engine::GameObject& fill = world.CreateObject("Fill", &p);
        fill.SetTag("Fill");
        fill.AddComponent<engine::Image>().SetFillAmount(0);
        engine::GameObject& start = world.CreateObject("Start", &p);
        start.SetTag("Start");
        auto& collider = start.AddComponent<engine::Collider2D>();
        collider.kind = engine::ColliderKind::Circle;
        collider.radius = 0.2f;
        engine::GameObject& body = world.CreateObject("Body", &p);
        body.SetTag("Collider");
        body.AddComponent<engine::Collider2D>().size = {0.4f, 2};
        engine::GameObject& numbers = world.CreateObject("Numbers", &p);
        for (int b = 0; b < 2; ++b) {
            engine::GameObject& badge = world.CreateObject(std::to_string(b + 1), &numbers);
            badge.SetTag("Number");
            badge.AddComponent<engine::Image>();
            Animated(badge, {{"Select", engine::ParameterType::Bool}});
        }
        // The suffix is the same as in the path's name: the stroke "Path-2-3" goes with the
        // trigger "E-2-3".
        parameters.push_back({"E-" + std::to_string(i) + "-" + std::to_string(i + 1), trigger});
    }
    Animated(root, parameters);
    return root;
}

// The tracing screen with a catalogue of three copies of the template; the
// middle one is on screen after two frames.
class Screen {
  public:
    // Builds the screen in dependency order: script types and prefs first, then the catalogue,
    // then the objects that GameManager refers to, and GameManager last. Objects whose scripts
    // need their fields or children in place are kept inactive until these are set.
    explicit Screen(std::shared_ptr<engine::PrefsBackend> backend) {
        RegisterTracingScripts();
        RegisterAlbumScripts();
        // The library may call a benchmark function several times in one process with growing
        // iteration counts, and each call makes a new Screen. The slots are reset without naming a
        // world, so this has to come before the new world's objects fill them.
        engine::ResetInstanceSlots();
        world.SetPrefs(std::make_shared<engine::Prefs>(std::move(backend)));
        engine::InstallFrameSteps(world);
        world.SetScreenSize(800, 600);
        engine::GameObject& camera = world.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.SetPosition({0, 0, -10});
        camera.AddComponent<engine::Camera>().orthographicSize = 3;

        engine::GameObject& catalogueObject = world.CreateObject("Catalogue");
        // Inactive while it is filled, so the ShapesManager first becomes active with its three
        // entries in place.
        catalogueObject.SetActive(false);
        auto& catalogue = catalogueObject.AddComponent<ShapesManager>();
        ShapesManager::Shape entry;
        entry.gamePrefab = &BuildTemplate(world);
        // The three entries point to one and the same template, so whichever is selected costs the
        // same to build.
        catalogue.shapes.assign(3, entry);
        catalogueObject.SetActive(true);
        // The catalogue gets a frame of its own before GameManager exists.
        world.Step(kFrame);

        const auto trigger = engine::ParameterType::Trigger;
        engine::GameObject& sounds = world.CreateObject("AudioSources");
        sounds.SetActive(false);
        sounds.AddComponent<engine::AudioSource>();
        // The second of the two audio sources on this object is the one handed to GameManager for
        // effects, so the order of these calls matters.
        auto& effects = sounds.AddComponent<engine::AudioSource>();
        sounds.AddComponent<AudioSources>();
        sounds.SetActive(true);
        engine::GameObject& whiteArea = world.CreateObject("WhiteArea");
        Animated(whiteArea, {{"Running", trigger}});
        engine::GameObject& dialogObject = world.CreateObject("ResetConfirmDialog");
        Animated(dialogObject, {{"On", trigger}, {"Off", trigger}});
        engine::GameObject& message = world.CreateObject("Message", &dialogObject);
        message.SetTag("Message");
        message.AddComponent<engine::Text>();
        auto& dialog = dialogObject.AddComponent<Dialog>();
        dialog.animator = dialogObject.GetComponent<engine::Animator>();
        dialog.whiteAreaAnimator = whiteArea.GetComponent<engine::Animator>();
        engine::GameObject& overlay = world.CreateObject("Overlay");
        Animated(overlay, {{"Running", trigger}});
        overlay.AddComponent<Area>();
        engine::GameObject& progressObject = world.CreateObject("Progress");
        rating = &progressObject.AddComponent<Progress>();
        rating->progressImage = &progressObject.AddComponent<engine::Image>();
        engine::GameObject& time = world.CreateObject("Time");
        time.AddComponent<engine::Text>();
        auto& timer = time.AddComponent<Timer>();
        timer.progress = rating;
        engine::GameObject& winObject = world.CreateObject("WinDialog");
        // The dialog stays inactive until its animator, its three star children and the WinDialog
        // component exist, so the script is not activated on a half-built tree.
        winObject.SetActive(false);
        Animated(winObject, {{"Running", trigger}});
        engine::GameObject& stars = world.CreateObject("Stars", &winObject);
        for (const char* name : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
            Animated(world.CreateObject(name, &stars), {{"Running", trigger}});
        auto& winDialog = winObject.AddComponent<WinDialog>();
        winObject.SetActive(true);
        engine::GameObject& tavo = world.CreateObject("TavoWin");
        engine::GameObject& next = world.CreateObject("NextButton");
        Animated(next, {{"Select", engine::ParameterType::Bool}});
        engine::GameObject& home = world.CreateObject("HomeButton");
        engine::GameObject& hand = world.CreateObject("Hand");
        hand.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& order = world.CreateObject("ShapeOrder");
        engine::GameObject& instruction = world.CreateObject("WriteText");
        engine::GameObject& effect = world.CreateObject("WinEffect");
        engine::GameObject& shapes = world.CreateObject("Shapes");

        engine::GameObject& holder = world.CreateObject("GameManager");
        // GameManager is added to an inactive object so that the references below and the selected
        // id are set before it is activated.
        holder.SetActive(false);
        gm = &holder.AddComponent<GameManager>();
        gm->hand = &hand;
        gm->NextButtonToSet = &next;
        gm->HomeButtonToSet = &home;
        gm->shapeOrder = &order.AddComponent<engine::Text>();
        gm->writeText = &instruction.AddComponent<engine::Text>();
        gm->winEffect = &effect.AddComponent<engine::ParticleEffect>();
        gm->shapeParent = &shapes;
        gm->effectsAudioSource = &effects;
        gm->timer = &timer;
        gm->winDialog = &winDialog;
        gm->Tavo_winDialog = &tavo;
        gm->shapeLabel = "Letter";
        // A static field, so it outlives each Screen and must be set again here. Id 1 is the
        // middle of ids 0 to 2, and RunCompletions reads the stars key of this same id.
        ShapesManager::Shape::selectedShapeID = 1;
        holder.SetActive(true);
        world.Step(kFrame);
        world.Step(kFrame);
    }

    engine::World world;
    // Points, like the rating below, to a component that lives in the world, so neither may be
    // used after the Screen is gone.
    GameManager* gm = nullptr;
    Progress* rating = nullptr;
};

// The keys of an album whose every shape has been traced once.
void FillAlbum(engine::Prefs& prefs) {
    // Writes five keys per shape, 26 * 5 = 130 in total: stars, lock and three path colours (0-1,
    // 1-2 and 2-3). The stars start at 2, so the first completion, which stores 3, already changes
    // the value.
    for (int id = 0; id < kAlbumShapes; ++id) {
        prefs.SetInt(DataManager::GetStarsStrKey(id), 2);
        prefs.SetInt(DataManager::GetLockedStrKey(id), 0);
        for (int p = 0; p < 3; ++p)
            prefs.SetString(DataManager::GetPathStrKey(id, p, p + 1), "0.5,0.5,0.5,1");
    }
}

void BM_CreateShapeFourStrokes(benchmark::State& state) {
    Screen screen(std::make_shared<engine::MemoryPrefsBackend>());
    if (!screen.gm->shape) {
        state.SkipWithError("no shape on screen");
        return;
    }
    for (auto _ : state) {
        // The copy already on screen is replaced here, but its destruction waits for the end of
        // the frame. The flush that follows is therefore timed too, so that the figure covers both
        // halves.
        screen.gm->CreateShape();
        screen.world.FlushEndOfFrame();  // the old copy goes
        // A frame between builds, as on the screen: the engine tidies its
        // tables there, which a run of builds alone would let grow.
        state.PauseTiming();
        screen.world.Step(kFrame);
        state.ResumeTiming();
    }
    if (!screen.gm->shape) state.SkipWithError("the last build failed");
    // Counted after a flush and a frame, so copies that were not destroyed would show up here as a
    // number that grows with the iterations.
    state.counters["objects"] = static_cast<double>(screen.world.ObjectCount());
}
BENCHMARK(BM_CreateShapeFourStrokes)->Unit(benchmark::kMicrosecond);

// Owns a fresh folder for the database file and removes it with its contents on destruction.
// Copying is deleted because two owners would remove the same folder.
class TempFolder {
  public:
    TempFolder() {
        const char* base = std::getenv("KIDS_BENCH_TMP");
        std::string pattern =
            (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
            "completion-bench-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in the string's own buffer, so the pattern holds
        // the real name afterwards. On failure dir_ stays empty, Ok() returns false and the
        // destructor removes nothing.
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempFolder() {
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    bool Ok() const { return !dir_.empty(); }
    // Only meaningful after Ok() has returned true, since an empty dir_ would give a path in the
    // root folder.
    std::string File() const { return dir_ + "/prefs.db"; }

  private:
    std::string dir_;
};

// Each completion stores another rating and other stroke colours, so every
// save but the unchanged unlock has a row to write.
void RunCompletions(benchmark::State& state, std::shared_ptr<engine::PrefsBackend> backend) {
    Screen screen(std::move(backend));
    // This raw pointer is taken once and used in each iteration, so nothing in the timed loop may
    // replace the shape on screen.
    Shape* shape = screen.gm->shape.TryGet();
    if (!shape) {
        state.SkipWithError("no shape on screen");
        return;
    }
    FillAlbum(screen.world.prefs());
    // Saved before the loop so that writing the album's keys is not charged to the first
    // completion.
    if (!screen.world.prefs().Save()) {
        state.SkipWithError("first save failed");
        return;
    }
    // Drops the lines logged during setup, so the log_lines counter covers just the completions.
    engine::Log::Clear();
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Odd rounds store three stars and even rounds two, so the value differs from the one
        // before: 2 from FillAlbum, then 3, 2, 3 and so on.
        screen.rating->starsNumber = n % 2 ? StarsNumber::THREE : StarsNumber::TWO;
        // The red part runs through 0.01, 0.02 up to 0.99 and then back to 0 at n = 100, so two
        // rounds in a row never have the same colour.
        for (const engine::Ref<Path>& path : shape->paths)
            path->FillImage()->color = {static_cast<float>(n % 100) / 100.0f, 0, 1, 1};
        screen.gm->OnShapeComplete();
    }
    // Follows the parity of the last round: after 5 completions n is odd and "3" must be stored,
    // after 6 it must be "2".
    const std::string expected = n % 2 ? "3" : "2";
    if (std::to_string(screen.world.prefs().GetInt(DataManager::GetStarsStrKey(1))) != expected)
        state.SkipWithError("the rating was not stored");
    // Anything here means the screen is not set up as a scene would be.
    state.counters["log_lines"] = static_cast<double>(engine::Log::Lines().size());
}

void BM_OnShapeCompleteSqlite(benchmark::State& state) {
    // Declared here so that it outlives the Screen inside RunCompletions, which holds the store:
    // the folder is removed after that call has returned. Each call also starts with a new
    // database file.
    TempFolder folder;
    if (!folder.Ok()) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    RunCompletions(state, std::make_shared<platform::SqlitePrefsBackend>(folder.File()));
}
BENCHMARK(BM_OnShapeCompleteSqlite)->Unit(benchmark::kMicrosecond);

// Runs the same completions as the SQLite case, so the difference between the two figures is the
// cost of the store.
void BM_OnShapeCompleteMemory(benchmark::State& state) {
    RunCompletions(state, std::make_shared<engine::MemoryPrefsBackend>());
}
BENCHMARK(BM_OnShapeCompleteMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
