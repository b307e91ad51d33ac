/*
 * Builds the world that the album tests run in and turns an animator's history into lists they can
 * compare. The constructor registers the scripts and makes a recording mixer the engine's own, and
 * the destructor takes it away again. A test then adds what it needs: SetUpTracing provides the
 * controller and catalogue behind the rating, Animated an object whose animator runs a controller
 * from MakeController, and MakeRating a wired progress bar. Afterwards Calls and TriggerTimes read
 * back what an animator was told.
 */
#include "tests/album/album_fixture.h"

#include "album/register.h"
#include "engine/audio/mixer.h"
#include "engine/ui/sprite.h"
#include "tracing/game_manager.h"
#include "tracing/register.h"
#include "tracing/shape.h"
#include "tracing_base/shapes_manager.h"

namespace albumtest {

std::shared_ptr<engine::AnimatorController> MakeController(const Parameters& parameters) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const auto& [name, type] : parameters)
        controller->parameters.push_back({name, type, false});
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

// History entries of other kinds are skipped, so a test does not see them. std::get throws unless
// a SetBool entry really holds a bool.
std::vector<std::string> Calls(const engine::Animator& animator) {
    using Kind = engine::AnimatorHistoryEntry::Kind;
    std::vector<std::string> calls;
    for (const auto& e : animator.History()) {
        if (e.kind == Kind::SetTrigger) calls.push_back("SetTrigger " + e.name);
        if (e.kind == Kind::SetBool)
            calls.push_back("SetBool " + e.name +
                            (std::get<bool>(e.value.data) ? " true" : " false"));
    }
    return calls;
}

std::vector<double> TriggerTimes(const engine::Animator& animator, const std::string& trigger) {
    std::vector<double> times;
    for (const auto& e : animator.History())
        if (e.kind == engine::AnimatorHistoryEntry::Kind::SetTrigger && e.name == trigger)
            times.push_back(e.time);
    return times;
}

AlbumFixture::AlbumFixture() {
    RegisterTracingScripts();
    RegisterAlbumScripts();
    engine::SetMixer(mixer);
    starOn = engine::MakeSolidSprite(1, 1, {1, 1, 0, 1}, "starOn");
    starOff = engine::MakeSolidSprite(1, 1, {0.5f, 0.5f, 0.5f, 1}, "starOff");
    // Static, so a value left by an earlier test would otherwise carry over.
    ShapesManager::Shape::selectedShapeID = 0;
}

AlbumFixture::~AlbumFixture() {
    // Keeps the engine from playing into this test's mixer once the test is over.
    engine::SetMixer(nullptr);
}

void AlbumFixture::SetUpTracing(int starsTimePeriod) {
    // Kept inactive: only the registration and the shape reference matter here.
    engine::GameObject& controllerObject = world.CreateObject("GameManager");
    controllerObject.SetActive(false);
    auto& controller = controllerObject.AddComponent<GameManager>();
    engine::GameObject& shapeObject = world.CreateObject("A-shape");
    shapeObject.SetActive(false);
    controller.shape = &shapeObject.AddComponent<Shape>();
    // Claimed by hand because the object stays inactive.
    GameManager::instance.Claim(controller);

    auto catalogue = std::make_unique<ShapesManager>();
    catalogue->shapes.resize(1);
    world.CreateObject("Catalogue").AdoptComponent(std::move(catalogue));
    ASSERT_NE(ShapesManager::instance, nullptr);
    // The catalogue pointer was moved from above, so the entry is reached through the instance.
    // assign replaces what the list held with one fresh entry before the period is set.
    ShapesManager::instance->shapes.assign(1, {});
    ShapesManager::instance->shapes[0].starsTimePeriod = starsTimePeriod;
}

engine::Animator& AlbumFixture::Animated(engine::GameObject& object, const Parameters& parameters) {
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetController(MakeController(parameters));
    return animator;
}

AlbumFixture::Rating AlbumFixture::MakeRating() {
    Rating r;
    r.object = &world.CreateObject("Progress");
    r.bar = &r.object->AddComponent<engine::Image>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& star = world.CreateObject("Star" + std::to_string(i + 1), r.object);
        r.stars[i] = &star.AddComponent<engine::Image>();
    }
    // The rating is filled in before it is adopted, so its images and sprites are already there
    // when it joins the object.
    auto progress = std::make_unique<Progress>();
    progress->starOn = starOn;
    progress->starOff = starOff;
    for (int i = 0; i < 3; ++i) progress->levelStars[static_cast<size_t>(i)] = r.stars[i];
    progress->progressImage = r.bar;
    r.progress = static_cast<Progress*>(&r.object->AdoptComponent(std::move(progress)));
    return r;
}

}  // namespace albumtest
