// The tracing screen's small companions: pencils, the overlay and the sound holder.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/ui/button.h"
#include "tests/kit/world_fixture.h"
#include "tracing/area.h"
#include "tracing/audio_sources.h"
#include "tracing/pencil.h"
#include "tracing/register.h"

namespace {

// Stands in for the album's screen events, which take pencil clicks by name.
class ScreenEventsStandIn : public engine::Script {
  public:
    // The operation is found by this text at run time, so it must stay the same as the name the
    // pencil calls.
    static void Reflect(engine::TypeBuilder<ScreenEventsStandIn>& t) {
        t.Operation("PencilClickEvent", &ScreenEventsStandIn::PencilClickEvent);
    }
    void PencilClickEvent(engine::GameObject* pencil) { clicked.push_back(pencil); }
    std::vector<engine::GameObject*> clicked;
};

// Holds just the two parameters the scripts under test touch, a trigger and a bool. The tests read
// these parameters back and never look at any motion.
std::shared_ptr<engine::AnimatorController> Running() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Running", engine::ParameterType::Trigger, false},
                              {"RunScale", engine::ParameterType::Bool, false}};
    controller->states.push_back({"Idle", nullptr, 1});
    return controller;
}

class CompanionsTest : public testkit::WorldFixture {
  protected:
    void SetUp() override {
        RegisterTracingScripts();
        engine::Registry::Get().Register<ScreenEventsStandIn>("UIEvents");
        engine::SetMixer(mixer);
    }
    void TearDown() override { engine::SetMixer(nullptr); }
    // Returns the animator; callers reach the new object through its gameObject() to add the
    // script under test.
    engine::Animator& AnimatedObject(const std::string& name) {
        auto& animator = world.CreateObject(name).AddComponent<engine::Animator>();
        animator.SetController(Running());
        return animator;
    }
    std::shared_ptr<engine::RecordingMixer> mixer = std::make_shared<engine::RecordingMixer>();
};

TEST_F(CompanionsTest, PencilClickGoesToTheScreenEventsWithThePencil) {
    auto& events = world.CreateObject("UIEvents").AddComponent<ScreenEventsStandIn>();
    engine::GameObject& red = world.CreateObject("Red");
    auto& button = red.AddComponent<engine::Button>();
    red.AddComponent<Pencil>();
    Step();
    button.Click();
    ASSERT_EQ(events.clicked.size(), 1u);
    // The event carries the clicked pencil's own object, which is how one handler can serve
    // several pencils.
    EXPECT_EQ(events.clicked[0], &red);
    EXPECT_EQ(ErrorCount(), 0);
}

// Both calls change the bool at once, without a frame in between.
TEST_F(CompanionsTest, PencilSelectionRunsItsScale) {
    engine::Animator& animator = AnimatedObject("Blue");
    auto& pencil = animator.gameObject().AddComponent<Pencil>();
    pencil.EnableSelection();
    EXPECT_TRUE(animator.GetBool("RunScale"));
    pencil.DisableSelection();
    EXPECT_FALSE(animator.GetBool("RunScale"));
}

// Show() is static and works on one held animator. The first Area takes that place and a later one
// leaves it alone; once the holder is destroyed the place is empty, and the next Area to be
// created takes it, here the third.
TEST_F(CompanionsTest, OverlayAnimatorIsTheFirstAreasUntilItGoes) {
    engine::Animator& first = AnimatedObject("Overlay");
    first.gameObject().AddComponent<Area>();
    engine::Animator& second = AnimatedObject("Other overlay");
    second.gameObject().AddComponent<Area>();
    Area::Show();
    EXPECT_TRUE(first.IsTriggerSet("Running"));
    EXPECT_FALSE(second.IsTriggerSet("Running"));
    // Hidden whenever it is switched on.
    first.ClearHistory();
    // Off and on again is what triggers the hiding; the last history entry must then be a trigger
    // reset, so nothing starts the overlay afterwards.
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    ASSERT_FALSE(first.History().empty());
    EXPECT_EQ(first.History().back().kind, engine::AnimatorHistoryEntry::Kind::ResetTrigger);

    world.Destroy(first.gameObject());
    Step();
    Area::Show();  // no animator held: nothing, no error
    EXPECT_EQ(ErrorCount(), 0);
    engine::Animator& third = AnimatedObject("New overlay");
    third.gameObject().AddComponent<Area>();
    Area::Show();
    EXPECT_TRUE(third.IsTriggerSet("Running"));
}

TEST_F(CompanionsTest, SoundHolderLivesAcrossScenesAndStaysSingle) {
    // The holder stays inactive while it is put together, so that its script wakes with both
    // sources already present. Woken any earlier, it could not be sure to collect two. The second
    // source gets volume 0.5 to make it recognisable later.
    auto build = [](engine::World& w) {
        engine::GameObject& holder = w.CreateObject("AudioSources");
        holder.SetActive(false);
        holder.AddComponent<engine::AudioSource>();
        holder.AddComponent<engine::AudioSource>().SetVolume(0.5f);
        holder.AddComponent<AudioSources>().bubbleSFX =
            engine::MakeTone(440, 0.2f, 8000, 0.5f, "bubble");
        holder.SetActive(true);
    };
    build(world);
    AudioSources* first = AudioSources::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->audioSources.size(), 2u);
    // The same builder runs for the next scene, so a second holder is made there and has to give
    // way to the one carried over.
    world.RequestSceneChange("next", build);
    Step();
    Step();
    // The pointer is unchanged and one script is left: the old holder survived and the newcomer
    // went, not the other way round.
    EXPECT_EQ(AudioSources::instance, first);
    EXPECT_EQ(world.FindAllScripts<AudioSources>().size(), 1u);

    first->PlayBubbleSFX();
    Step();
    const auto plays = mixer->Plays("one shot audio");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "bubble");
    // The volume 0.5 is that of the second source, which shows that effects follow this source and
    // not the first.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

}  // namespace
