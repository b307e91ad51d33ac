/*
 * Builds the world that the tracing tests run in. A list of stroke descriptions becomes a shape
 * template, which a test can instantiate directly or hand to a catalogue, and a controller is
 * wired to the buttons, pencil and sounds it works with. SetUp has to come first, since it
 * registers the scripts, installs the recording mixer and makes the clips that the controller
 * receives. The accessors at the end look up the live shape afresh on each call, so they hold no
 * pointer that could go stale when a shape is replaced.
 */
#include "tests/tracing/tracing_scene.h"

#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/ui/particle_effect.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "tracing/audio_sources.h"
#include "tracing/register.h"
#include "tracing_base/shapes_manager.h"

namespace tracing_test {

namespace {

// Parameters start out false. The controller gets a single state and no transitions; tests look at
// the parameters, not at any motion.
std::shared_ptr<engine::AnimatorController> Controller(
    const std::vector<std::pair<std::string, engine::ParameterType>>& parameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters)
        controller->parameters.push_back({name, type, false});
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

engine::Vec3 At(engine::Vec2 p, float z = 0) {
    return {p.x, p.y, z};
}

}  // namespace

// One stroke for each fill method, in tracing order. Centres and starts are in the shape's
// coordinates: the radial stroke starts one unit straight below its centre, and the linear one at
// its top end, since a height of 2 around y = 0 reaches up to 1.
std::vector<Stroke> ThreeStrokes() {
    Stroke radial;
    radial.name = "Path-0-1";
    radial.method = FillMethod::Radial;
    radial.centre = {-2, 0};
    radial.start = {-2, -1};
    radial.bodySize = {2.8f, 2.8f};

    Stroke linear;
    linear.name = "Path-1-2";
    linear.method = FillMethod::Linear;
    linear.type = ShapeType::Vertical;
    linear.centre = {1, 0};
    linear.size = {0.5f, 2};
    linear.start = {1, 1};
    // The body reaches from y = -1.2 to 1.2, so it also covers the start of the point stroke at
    // -1.1. A press there depends on starts lying nearer the camera than bodies.
    linear.bodySize = {0.6f, 2.4f};

    Stroke point;
    point.name = "Path-2-3";
    point.method = FillMethod::Point;
    point.centre = {1, -1.1f};
    point.start = {1, -1.1f};
    point.startRadius = 0.15f;
    return {radial, linear, point};
}

std::vector<Stroke> PointStrokes(int n) {
    std::vector<Stroke> strokes;
    for (int i = 0; i < n; ++i) {
        Stroke s;
        s.name = "Path-" + std::to_string(i) + "-" + std::to_string(i + 1);
        s.method = FillMethod::Point;
        // A row at height 2, spaced 0.9 apart: stroke 0 sits at x = -3.5 and stroke 3, named
        // "Path-3-4", at -0.8.
        s.centre = {-3.5f + 0.9f * static_cast<float>(i), 2};
        s.start = s.centre;
        strokes.push_back(s);
    }
    return strokes;
}

void TracingScene::SetUp() {
    RegisterTracingScripts();
    RegisterCatalogueScripts();
    // This is static and outlives a test, so it is put back here to keep one test's choice out of
    // the next.
    ShapesManager::Shape::selectedShapeID = 0;
    mixer = std::make_shared<engine::RecordingMixer>();
    engine::SetMixer(mixer);
    world.SetScreenSize(800, 600);
    testkit::AddMainCamera(world, 3);

    // The clips sound alike and differ only in name, which is what OneShots reports.
    auto tone = [](const char* name) { return engine::MakeTone(440, 0.25f, 8000, 0.5f, name); };
    correct = tone("correct");
    wrong = tone("wrong");
    perf = tone("perf");
    great = tone("great");
    goodWork = tone("goodWork");
    funTa = tone("funTa");
    amay = tone("amay");
    work = tone("work");
}

void TracingScene::TearDown() {
    // The mixer is set engine-wide, so it is taken out again before the next test.
    engine::SetMixer(nullptr);
}

// The tree is root, "Paths", one object per stroke, and below that the stroke's parts. Start,
// numbers, arrows and body are left out when the stroke says so, which is how tests get incomplete
// templates. The order of the strokes becomes the order of shape.paths, and with it the tracing
// order.
engine::GameObject& TracingScene::BuildShapeTemplate(const std::string& name,
                                                     const std::vector<Stroke>& strokes) {
    engine::GameObject& root = world.CreateTemplate(name);
    auto& shape = root.AddComponent<Shape>();
    engine::GameObject& pathsObject = world.CreateObject("Paths", &root);
    std::vector<std::pair<std::string, engine::ParameterType>> parameters = {
        {name, engine::ParameterType::Trigger}, {"Completed", engine::ParameterType::Trigger}};
    // Without a dash, find returns npos and substr keeps the whole name: "B" stays "B", while
    // "A-letter" gives "A".
    const std::string title = name.substr(0, name.find('-'));
    // One controller serves all badges of the shape; the value of "Select" belongs to each badge's
    // own animator.
    auto badgeController = Controller({{"Select", engine::ParameterType::Bool}});

    for (const Stroke& s : strokes) {
        engine::GameObject& p = world.CreateObject(s.name, &pathsObject);
        p.SetTag("Path");
        p.SetLocalPosition(At(s.centre));
        p.SetEulerAngles({0, 0, s.zRotation});
        p.rect().sizeDelta = s.size;
        auto& path = p.AddComponent<Path>();
        path.fillMethod = s.method;
        path.type = s.type;
        path.flip = s.flip;
        shape.paths.emplace_back(&path);

        engine::GameObject& fillObject = world.CreateObject("Fill", &p);
        fillObject.SetTag("Fill");
        auto& image = fillObject.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        // Linear strokes get the vertical method whatever their type, and both radial and point
        // strokes get the full circle.
        image.fillMethod = s.method == FillMethod::Linear ? engine::FillMethod::Vertical
                                                          : engine::FillMethod::Radial360;
        image.fillClockwise = s.fillClockwise;
        image.fillOrigin = s.fillOrigin;
        image.color = s.fillColor;
        image.SetFillAmount(0);

        if (s.hasStart) {
            // The start is given in shape coordinates but placed below the stroke's object, so the
            // centre is subtracted: (-2, -1) less (-2, 0) is (0, -1). On a turned stroke this
            // offset turns along with the parent.
            engine::GameObject& start = world.CreateObject("Start", &p);
            start.SetTag("Start");
            // Nearer the camera than the body, so a press there finds the start.
            start.SetLocalPosition(At(s.start - s.centre, -1));
            auto& collider = start.AddComponent<engine::Collider2D>();
            collider.kind = engine::ColliderKind::Circle;
            collider.radius = s.startRadius;
        }
        // No "Numbers" object at all and one with zero badges are different cases, and the shape
        // tests rely on both.
        if (s.hasNumbers) {
            engine::GameObject& numbers = world.CreateObject("Numbers", &p);
            for (int b = 0; b < s.badges; ++b) {
                engine::GameObject& badge = world.CreateObject(std::to_string(b + 1), &numbers);
                badge.SetTag("Number");
                badge.AddComponent<engine::Image>();
                badge.AddComponent<engine::Animator>().SetController(badgeController);
                world.CreateObject("Label", &badge).AddComponent<engine::Text>().text =
                    std::to_string(b + 1);
            }
        }
        if (s.arrows > 0) {
            engine::GameObject& arrows = world.CreateObject("Arrows", &p);
            // Arrows start out hidden, so they show only once something activates this object.
            arrows.SetActive(false);
            for (int a = 0; a < s.arrows; ++a) {
                engine::GameObject& arrow =
                    world.CreateObject("Arrow-" + std::to_string(a + 1), &arrows);
                arrow.rect().sizeDelta = {0.1f, 0.1f};
                arrow.AddComponent<engine::Image>();
            }
        }
        // A width of zero means a stroke without a body collider.
        if (s.bodySize.x > 0) {
            engine::GameObject& body = world.CreateObject("Body", &p);
            body.SetTag("Collider");
            body.AddComponent<engine::Collider2D>().size = s.bodySize;
        }
        std::string hand = s.name;
        // The name must come out as Shape::HandName makes it, or the animator would lack the
        // trigger. With title "B", "PathPath-3-4" becomes "BPath-3-4" and then "BB-3-4".
        for (size_t at = hand.find("Path"); at != std::string::npos; at = hand.find("Path", at))
            hand.replace(at, 4, title);
        parameters.push_back({hand, engine::ParameterType::Trigger});
    }
    // Comes after the loop because each stroke adds its own trigger to the list.
    root.AddComponent<engine::Animator>().SetController(Controller(parameters));
    return root;
}

void TracingScene::RegisterCatalogue(const std::vector<engine::GameObject*>& templates) {
    engine::GameObject& holder = world.CreateObject("Catalogue");
    // The holder stays inactive until the list is filled, so the catalogue script wakes up with
    // its shapes already in place. Entries keep the order of the templates.
    holder.SetActive(false);
    auto& catalogue = holder.AddComponent<ShapesManager>();
    for (engine::GameObject* t : templates) {
        ShapesManager::Shape entry;
        entry.gamePrefab = t;
        catalogue.shapes.push_back(entry);
    }
    holder.SetActive(true);
    Step();
}

GameManager& TracingScene::BuildController() {
    hand = &world.CreateObject("Hand");
    hand->SetLocalScale({1.2f, 1.2f, 1});
    hand->AddComponent<engine::SpriteRenderer>().enabled = false;
    nextButton = &world.CreateObject("NextButton");
    homeButton = &world.CreateObject("HomeButton");
    homeButton->SetActive(false);
    engine::GameObject& order = world.CreateObject("ShapeOrder");
    order.AddComponent<engine::Text>();
    engine::GameObject& effect = world.CreateObject("WinEffect");
    auto& particles = effect.AddComponent<engine::ParticleEffect>();
    shapes = &world.CreateObject("Shapes");

    engine::GameObject& pencilObject = world.CreateObject("Pencil");
    pencilObject.AddComponent<engine::Animator>().SetController(
        Controller({{"RunScale", engine::ParameterType::Bool}}));
    pencil = &pencilObject.AddComponent<Pencil>();
    pencil->value = {1, 0, 0, 1};

    engine::GameObject& effects = world.CreateObject("Effects");
    auto& effectsSource = effects.AddComponent<engine::AudioSource>();
    engine::GameObject& sounds = world.CreateObject("AudioSources");
    // Both audio sources have to be there before the AudioSources script wakes, so the object is
    // activated only after all three are added.
    sounds.SetActive(false);
    sounds.AddComponent<engine::AudioSource>();
    sounds.AddComponent<engine::AudioSource>();
    sounds.AddComponent<AudioSources>();
    sounds.SetActive(true);

    engine::GameObject& holder = world.CreateObject("GameManager");
    // As with the catalogue, the controller must not wake before its fields are set. No step is
    // taken here, so the caller decides when the first frame runs.
    holder.SetActive(false);
    auto& gm = holder.AddComponent<GameManager>();
    gm.hand = hand;
    gm.NextButtonToSet = nextButton;
    gm.HomeButtonToSet = homeButton;
    gm.shapeOrder = order.GetComponent<engine::Text>();
    gm.winEffect = &particles;
    gm.shapeParent = shapes;
    gm.currentPencil = pencil;
    gm.effectsAudioSource = &effectsSource;
    gm.correctSFX = correct;
    gm.wrongSFX = wrong;
    // The order matches the praise cycle, from Perf to Work.
    gm.praiseSFX = {perf, great, goodWork, funTa, amay, work};
    holder.SetActive(true);
    controller = &gm;
    return gm;
}

// Turns a point on the z = 0 plane into the screen position a test presses at, using the camera
// added in SetUp.
engine::Vec2 TracingScene::Screen(engine::Vec2 p) const {
    return world.MainCamera()->WorldToScreen({p.x, p.y, 0});
}

// Throws when there is no shape, so a test fails with a message instead of following a null
// pointer. With several live shapes it returns the first one found.
Shape& TracingScene::LiveShape() const {
    Shape* shape = world.FindFirstScript<Shape>();
    if (!shape) throw std::runtime_error("no shape on screen");
    return *shape;
}

Path& TracingScene::PathAt(int index) const {
    // The at call throws for an index past the end, and for a negative one too, since the cast
    // turns it into a huge number.
    return *LiveShape().paths.at(static_cast<size_t>(index));
}

engine::Image& TracingScene::FillOf(int index) const {
    return *PathAt(index).FillImage();
}

engine::Animator& TracingScene::ShapeAnimator() const {
    return *LiveShape().gameObject().GetComponent<engine::Animator>();
}

engine::Collider2D& TracingScene::StartOf(int index) const {
    return *PathAt(index).gameObject().FindChild("Start")->GetComponent<engine::Collider2D>();
}

// Plays from other sources are left out, so a test can compare this list directly with the clip
// names it expects.
std::vector<std::string> TracingScene::OneShots() const {
    std::vector<std::string> names;
    for (const engine::AudioEvent& e : mixer->Plays("one shot audio")) names.push_back(e.clip);
    return names;
}

}  // namespace tracing_test
