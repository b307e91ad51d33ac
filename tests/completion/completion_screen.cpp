/*
 * Builds a letter-tracing screen object by object, drives it with simulated presses and reads back
 * what was played, stored and shown. SetUp must come first, since it registers the scripts and
 * puts in place the store, the mixer and the camera that the rest relies on. Build then makes the
 * catalogue, the sounds and panels, and last the controller that is wired to them; Open adds the
 * first frames. The tracing and query helpers look up the live shape in the world on each call,
 * while sounds are read from the recording mixer by object name. TearDown takes the mixer out
 * again.
 */
#include "tests/completion/completion_screen.h"

#include <stdexcept>

#include "album/dialog.h"
#include "album/progress.h"
#include "album/register.h"
#include "album/timer.h"
#include "album/win_dialog.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "tracing/area.h"
#include "tracing/audio_sources.h"
#include "tracing/register.h"

namespace completion_test {

namespace {

using Parameters = std::vector<std::pair<std::string, engine::ParameterType>>;

// Adds parameters, each starting as false, and a single Idle state with no transitions, so nothing
// here leads out of Idle and the flags are what a test can look at.
std::shared_ptr<engine::AnimatorController> MakeController(const Parameters& parameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters)
        controller->parameters.push_back({name, type, false});
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

// Each animator gets a controller of its own, so objects with the same parameters do not share
// one.
engine::Animator& Animated(engine::GameObject& object, const Parameters& parameters) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(MakeController(parameters));
    return animator;
}

// The tones differ in name only, and the name is what OneShots and Spoken return.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
    return engine::MakeTone(440, 0.25f, 8000, 0.5f, name);
}

constexpr auto kTrigger = engine::ParameterType::Trigger;
constexpr auto kBool = engine::ParameterType::Bool;

}  // namespace

// The fields left out keep their defaults: a period of 1, a template and a shape script. Stroke
// names repeat from letter to letter, so a stroke is identified only within its own shape.
std::vector<Entry> ThreeLetters() {
    return {{"A-letter", {"Path-0-1", "Path-1-2"}, "say-A"},
            {"B-letter", {"Path-0-1", "Path-1-2", "Path-2-3"}, "say-B"},
            {"C-letter", {"Path-0-1", "Path-1-2"}, "say-C"}};
}

void CompletionScreen::SetUp() {
    RegisterTracingScripts();
    RegisterAlbumScripts();
    // The selection is static and would otherwise carry over from the test before. A test that
    // wants another shape must set it after SetUp and before the first frame.
    ShapesManager::Shape::selectedShapeID = 0;
    // Kept by the fixture as well as by the store, so that Saves() can ask it for the number of
    // saves.
    backend = std::make_shared<engine::MemoryPrefsBackend>();
    world.SetPrefs(std::make_shared<engine::Prefs>(backend));
    mixer = std::make_shared<engine::RecordingMixer>();
    engine::SetMixer(mixer);
    world.SetScreenSize(800, 600);
    testkit::AddMainCamera(world, 3);
    completed = Tone("completed");
    locked = Tone("locked");
}

void CompletionScreen::TearDown() {
    // The mixer is set for the whole engine, not for this world, so it must be removed or later
    // tests would go on using this recorder.
    engine::SetMixer(nullptr);
}

void CompletionScreen::Build(const std::vector<Entry>& entries) {
    // --- the catalogue and its templates ---
    engine::GameObject& catalogueObject = world.CreateObject("Catalogue");
    // Stays inactive until every entry has been added. It is then switched on and given a frame
    // before the rest of the screen is built.
    catalogueObject.SetActive(false);
    auto& catalogue = catalogueObject.AddComponent<ShapesManager>();
    for (const Entry& e : entries) {
        ShapesManager::Shape entry;
        entry.starsTimePeriod = e.starsTimePeriod;
        // With an empty clip name the entry's clip is left as it was. The same goes for the prefab
        // of an entry without a template, but the entry is still added, so catalogue positions
        // match those in the list passed in.
        if (!e.clip.empty()) entry.clip = Tone(e.clip);
        if (e.hasTemplate) {
            engine::GameObject& root = world.CreateTemplate(e.templateName);
            root.SetLocalPosition({0.25f, -0.5f, 0});
            root.SetLocalScale({0.9f, 0.9f, 1});
            // Without the script the strokes are built all the same; they are just not listed in
            // any shape.
            Shape* shape = e.hasShapeScript ? &root.AddComponent<Shape>() : nullptr;
            engine::GameObject& paths = world.CreateObject("Paths", &root);
            // The part before the first dash: "A-letter" gives "A". A name with no dash is taken
            // whole.
            const std::string title = e.templateName.substr(0, e.templateName.find('-'));
            Parameters parameters = {{e.templateName, kTrigger}, {"Completed", kTrigger}};
            for (size_t i = 0; i < e.strokes.size(); ++i) {
                engine::GameObject& p = world.CreateObject(e.strokes[i], &paths);
                p.SetTag("Path");
                p.SetLocalPosition(
                    {kFirstStroke.x + kStrokeStep * static_cast<float>(i), kFirstStroke.y, 0});
                auto& path = p.AddComponent<Path>();
                path.fillMethod = FillMethod::Point;
                // Paths are added in stroke order, which is what makes index i in PathAt and
                // TraceStroke mean the i-th stroke of the entry.
                if (shape) shape->paths.emplace_back(&path);
                engine::GameObject& fill = world.CreateObject("Fill", &p);
                fill.SetTag("Fill");
                auto& image = fill.AddComponent<engine::Image>();
                image.type = engine::ImageType::Filled;
                image.color = {0.5f, 0.5f, 0.5f, 1};
                image.SetFillAmount(0);
                engine::GameObject& start = world.CreateObject("Start", &p);
                start.SetTag("Start");
                start.SetLocalPosition({0, 0, -1});
                auto& collider = start.AddComponent<engine::Collider2D>();
                collider.kind = engine::ColliderKind::Circle;
                // Must stay below half the distance between strokes: circles of radius 0.3 placed
                // 1 apart do not overlap, so a press hits one start and not its neighbour.
                collider.radius = 0.3f;
                engine::GameObject& numbers = world.CreateObject("Numbers", &p);
                engine::GameObject& badge = world.CreateObject("1", &numbers);
                badge.SetTag("Number");
                badge.AddComponent<engine::Image>();
                Animated(badge, {{"Select", kBool}});
                std::string handName = e.strokes[i];
                // Puts the title in place of "Path", so "Path-0-1" of the A template gives the
                // trigger "A-0-1". The search goes on behind the inserted text; starting from the
                // same place would never end with a title that itself contains "Path".
                for (size_t at = handName.find("Path"); at != std::string::npos;
                     at = handName.find("Path", at + title.size()))
                    handName.replace(at, 4, title);
                parameters.push_back({handName, kTrigger});
            }
            // Comes after the stroke loop because the controller is made from the full list: the
            // template's own name, "Completed" and one trigger per stroke.
            Animated(root, parameters);
            templates.push_back(&root);
            entry.gamePrefab = &root;
        }
        catalogue.shapes.push_back(entry);
    }
    catalogueObject.SetActive(true);
    Step();

    // --- the sound holder: the second source speaks ---
    engine::GameObject& sounds = world.CreateObject("AudioSources");
    sounds.SetActive(false);
    sounds.AddComponent<engine::AudioSource>();
    sounds.AddComponent<engine::AudioSource>();
    // Added after both sources and switched on last, so the script never runs with just one of
    // them present.
    sounds.AddComponent<AudioSources>();
    sounds.SetActive(true);
    engine::GameObject& effects = world.CreateObject("Effects");
    auto& effectsSource = effects.AddComponent<engine::AudioSource>();
    effectsSource.SetVolume(0.6f);

    // --- the panels ---
    engine::GameObject& whiteArea = world.CreateObject("WhiteArea");
    engine::Animator& whiteAreaAnimator = Animated(whiteArea, {{"Running", kTrigger}});
    engine::GameObject& dialogObject = world.CreateObject("ResetConfirmDialog");
    resetDialogAnimator = &Animated(dialogObject, {{"On", kTrigger}, {"Off", kTrigger}});
    engine::GameObject& title = world.CreateObject("Title", &dialogObject);
    // A second text in the same dialog, placed before the real one. Code that took the first text
    // it found, and not the one tagged "Message", would be caught by it.
    title.AddComponent<engine::Text>().text = "not the message";
    engine::GameObject& message = world.CreateObject("Message", &dialogObject);
    message.SetTag("Message");
    resetMessage = &message.AddComponent<engine::Text>();
    resetDialog = &dialogObject.AddComponent<Dialog>();
    resetDialog->animator = resetDialogAnimator;
    resetDialog->whiteAreaAnimator = &whiteAreaAnimator;

    engine::GameObject& overlayObject = world.CreateObject("Overlay");
    overlay = &Animated(overlayObject, {{"Running", kTrigger}});
    overlayObject.AddComponent<Area>();

    engine::GameObject& progressObject = world.CreateObject("Progress");
    auto& bar = progressObject.AddComponent<engine::Image>();
    rating = &progressObject.AddComponent<Progress>();
    rating->progressImage = &bar;
    // Names and slots use the same index, 0 to 2, so Star0 fills the first slot of the rating.
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject& star = world.CreateObject("Star" + std::to_string(i), &progressObject);
        rating->levelStars[i] = &star.AddComponent<engine::Image>();
    }
    engine::GameObject& time = world.CreateObject("Time");
    time.AddComponent<engine::Text>();
    timer = &time.AddComponent<Timer>();
    timer->progress = rating;

    engine::GameObject& winObject = world.CreateObject("WinDialog");
    winObject.SetActive(false);
    winDialogAnimator = &Animated(winObject, {{"Running", kTrigger}});
    engine::GameObject& stars = world.CreateObject("Stars", &winObject);
    for (const char* name : {"FirstStarFading", "SecondStarFading", "ThirdStarFading"})
        Animated(world.CreateObject(name, &stars), {{"Running", kTrigger}});
    winDialog = &winObject.AddComponent<WinDialog>();
    // Switched on only once its stars, its animator and its script are all in place.
    winObject.SetActive(true);

    tavoPanel = &world.CreateObject("TavoWin");
    engine::GameObject& next = world.CreateObject("NextButton");
    nextButton = &Animated(next, {{"Select", kBool}});
    engine::GameObject& home = world.CreateObject("HomeButton");
    home.SetActive(false);

    // --- the controller ---
    hand = &world.CreateObject("Hand");
    // The hand starts hidden, so if it is seen later something has shown it.
    hand->AddComponent<engine::SpriteRenderer>().enabled = false;
    engine::GameObject& order = world.CreateObject("ShapeOrder");
    shapeOrder = &order.AddComponent<engine::Text>();
    engine::GameObject& instruction = world.CreateObject("WriteText");
    writeText = &instruction.AddComponent<engine::Text>();
    winEffect = &world.CreateObject("WinEffect");
    auto& particles = winEffect->AddComponent<engine::ParticleEffect>();
    shapes = &world.CreateObject("Shapes");
    engine::GameObject& pencilObject = world.CreateObject("Pencil");
    Animated(pencilObject, {{"RunScale", kBool}});
    pencil = &pencilObject.AddComponent<Pencil>();
    // Red, unlike the grey given to the fills above, so a coloured stroke can be told from an
    // untouched one.
    pencil->value = {1, 0, 0, 1};

    engine::GameObject& holder = world.CreateObject("GameManager");
    // The controller is built last and kept inactive until its fields are set, since they point to
    // objects made above. No frame is run after it is switched on.
    holder.SetActive(false);
    auto& gm = holder.AddComponent<GameManager>();
    gm.hand = hand;
    gm.NextButtonToSet = &next;
    gm.HomeButtonToSet = &home;
    gm.shapeOrder = shapeOrder;
    gm.writeText = writeText;
    gm.winEffect = &particles;
    gm.shapeParent = shapes;
    gm.currentPencil = pencil;
    gm.effectsAudioSource = &effectsSource;
    gm.timer = timer;
    gm.winDialog = winDialog;
    gm.Tavo_winDialog = tavoPanel;
    gm.completedSFX = completed;
    gm.lockedSFX = locked;
    gm.shapeLabel = "Letter";
    holder.SetActive(true);
    controller = &gm;
}

void CompletionScreen::Open(const std::vector<Entry>& entries) {
    Build(entries);
    Step(2);
}

// Takes the stroke's current world position, so it works wherever the live shape has been placed
// or scaled. Press and release each get a frame of their own, so the screen sees them as two
// separate events. The pointer does not move in between, which is enough for a point stroke.
void CompletionScreen::TraceStroke(int i) {
    const engine::Vec3 at = PathAt(i).gameObject().position();
    const engine::Vec2 screen = world.MainCamera()->WorldToScreen({at.x, at.y, 0});
    world.input().PointerDown(screen);
    Step();
    world.input().PointerUp(screen);
    Step();
}

void CompletionScreen::TraceRemaining() {
    Shape* shape = LiveShape();
    if (!shape) throw std::runtime_error("no shape on screen");
    // A negative index means that no stroke is left. For B the index goes 0, 1, 2 and then
    // negative.
    for (int i = shape->GetCurrentPathIndex(); i >= 0; i = shape->GetCurrentPathIndex()) {
        TraceStroke(i);
        // If the index has not moved, the press had no effect, and without this check the loop
        // would run forever.
        if (shape->GetCurrentPathIndex() == i) throw std::runtime_error("a stroke did not trace");
    }
}

Shape* CompletionScreen::LiveShape() const {
    return world.FindFirstScript<Shape>();
}

Path& CompletionScreen::PathAt(int i) const {
    Shape* shape = LiveShape();
    if (!shape) throw std::runtime_error("no shape on screen");
    // The checked access throws for an index past the end, and for a negative one too, as the cast
    // turns it into a huge number.
    return *shape->paths.at(static_cast<size_t>(i));
}

engine::Animator& CompletionScreen::ShapeAnimator() const {
    Shape* shape = LiveShape();
    if (!shape) throw std::runtime_error("no shape on screen");
    // Relies on Build, which gives every template root an animator.
    return *shape->gameObject().GetComponent<engine::Animator>();
}

bool CompletionScreen::StartEnabled(int i) const {
    // Relies on Build giving each stroke a child named "Start" with a collider.
    return PathAt(i).gameObject().FindChild("Start")->GetComponent<engine::Collider2D>()->enabled;
}

std::vector<std::string> CompletionScreen::OneShots() const {
    std::vector<std::string> names;
    // One-shots are recorded under this object name and not under that of the source that asked
    // for them, so the result does not tell who played a clip.
    for (const engine::AudioEvent& e : mixer->Plays("one shot audio")) names.push_back(e.clip);
    return names;
}

std::vector<std::string> CompletionScreen::Spoken() const {
    std::vector<std::string> names;
    for (const engine::AudioEvent& e : mixer->Plays("AudioSources"))
        if (!e.oneShot) names.push_back(e.clip);
    return names;
}

bool CompletionScreen::Flag(const engine::Animator& animator, const std::string& name) {
    return animator.GetBool(name);
}

std::vector<std::string> CompletionScreen::KeysStartingWith(const std::string& prefix) const {
    std::vector<std::string> keys;
    // Searching backwards from position 0 can match only at the very start of the key. An empty
    // prefix matches every key.
    for (const auto& [key, value] : world.prefs().Values())
        if (key.rfind(prefix, 0) == 0) keys.push_back(key);
    return keys;
}

}  // namespace completion_test
