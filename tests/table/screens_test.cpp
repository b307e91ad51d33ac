// The small screen scripts: the timed start screen, scene loading by name,
// the back key, the shared objects copied into scenes, a tile's ID from its
// name, leaving the app and the screen events' registration.
#include <gtest/gtest.h>

#include "album/escape_event.h"
#include "album/logo.h"
#include "album/os_cursor_manager.h"
#include "album/scene_loader_script.h"
#include "album/singleton_manager.h"
#include "album/table_shape.h"
#include "engine/scene/binding.h"
#include "tests/table/album_scene.h"

using engine::GameObject;

namespace tabletest {
namespace {

// Counts the operations it receives.
class Counter : public engine::Script {
  public:
    // Publishes Count under its name, which is how escape event entries and scene files reach it.
    static void Reflect(engine::TypeBuilder<Counter>& type) {
        type.Operation("Count", &Counter::Count);
    }
    void Count() { ++count; }
    int count = 0;
};

class Screens : public AlbumScene {
  protected:
    // Scene files and event entries name the type as text, so it must be in the registry before a
    // test uses either.
    Screens() { engine::Registry::Get().Register<Counter>("Counter"); }

    Logo& MakeLogo(float sleepTime, const std::string& next) {
        GameObject& o = world.CreateObject("Logo");
        // Inactive while its fields are set, so the script becomes active with the sleep time and
        // scene name already in place.
        o.SetActive(false);
        Logo& logo = o.AddComponent<Logo>();
        logo.sleepTime = sleepTime;
        logo.nextSceneName = next;
        o.SetActive(true);
        return logo;
    }
    // Starts the loading coroutine on a script of a new object.
    void StartLoad(const std::string& name) {
        // The Counter is merely a script to run the coroutine on; its count plays no part here.
        world.CreateObject("Loader").AddComponent<Counter>().StartCoroutine(
            SceneLoader::LoadSceneAsync(name));
    }
};

TEST_F(Screens, TheLogoLoadsTheNextSceneAfterItsSleepTime) {
    MakeLogo(5, "Album");
    // Stopping at 4.9 and 5.1 brackets the five seconds, so the test does not depend on the exact
    // frame in which the load happens.
    StepUntil(4.9);
    EXPECT_EQ(world.SceneName(), "");
    StepUntil(5.1);
    EXPECT_EQ(world.SceneName(), "Album");
    EXPECT_NE(world.FindByName("AlbumScreen"), nullptr);
}

TEST_F(Screens, TheLogoWithoutANextSceneStays) {
    MakeLogo(5, "");
    // Well past the sleep time, so a late load or a late error would show as well.
    StepUntil(8);
    EXPECT_EQ(world.SceneName(), "");
    EXPECT_NE(world.FindByName("Logo"), nullptr);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(Screens, LoadingBySceneNameReplacesTheSceneAtTheEndOfTheFrame) {
    world.CreateObject("Before");
    StartLoad("Game");
    // Starting the coroutine must not remove anything by itself; the swap belongs to the step that
    // follows.
    EXPECT_NE(world.FindByName("Before"), nullptr);
    Step();
    EXPECT_EQ(world.FindByName("Before"), nullptr);
    EXPECT_NE(world.FindByName("GameScreen"), nullptr);
}

// One scene name that must not load, with the number of errors it should log; name becomes the
// test's suffix.
struct LoadRefusal {
    const char* name;
    const char* scene;
    int errors;
};

class LoadRefused : public Screens, public ::testing::WithParamInterface<LoadRefusal> {};

TEST_P(LoadRefused, LeavesTheSceneInPlace) {
    world.CreateObject("Before");
    StartLoad(GetParam().scene);
    // A successful load needs one step, so two leave room for a wrong one to show.
    Step(2);
    EXPECT_NE(world.FindByName("Before"), nullptr);
    EXPECT_EQ(world.SceneName(), "");
    EXPECT_EQ(ErrorCount(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadRefused,
                         ::testing::Values(LoadRefusal{"EmptyNameIsIgnored", "", 0},
                                           LoadRefusal{"UnknownNameIsReported", "Nowhere", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The event has two kinds of receiver, a bound entry and a code listener, and both are counted to
// show that each hears a press once.
TEST_F(Screens, TheBackKeyRaisesTheEscapeEventOncePerPress) {
    GameObject& receiver = world.CreateObject("Receiver");
    Counter& counter = receiver.AddComponent<Counter>();
    EscapeEvent& escape = world.CreateObject("Escape").AddComponent<EscapeEvent>();
    escape.escapeEvent.push_back({&receiver, "Counter", "Count", ""});
    int heard = 0;
    escape.AddListener([&heard] { ++heard; });

    // Idle frames first, to show that nothing fires without a key.
    Step(3);
    EXPECT_EQ(counter.count, 0);
    Press(engine::Key::Back);
    Step();
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(heard, 1);
    // Further frames without a new press must not repeat the event.
    Step(3);
    EXPECT_EQ(counter.count, 1);
    // A different key must leave the count alone.
    Press(engine::Key::Left);
    Step();
    EXPECT_EQ(counter.count, 1);
    // The scenes bind it to buttons as well.
    escape.OnEscapeClick();
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(heard, 2);
}

TEST_F(Screens, ACopiedEscapeEventCallsIntoItsOwnCopy) {
    GameObject& original = world.CreateTemplate("EscapeTemplate");
    // The receiver is a child of the template, so instantiating copies it too and the copied entry
    // has a counterpart to point to.
    GameObject& receiver = world.CreateObject("Receiver", &original);
    receiver.AddComponent<Counter>();
    auto& escape = original.AddComponent<EscapeEvent>();
    escape.escapeEvent.push_back({&receiver, "", "Count", ""});
    int heard = 0;
    escape.AddListener([&heard] { ++heard; });

    GameObject& copy = world.Instantiate(original);
    copy.GetComponent<EscapeEvent>()->OnEscapeClick();
    // The copy's counter moves and the original's stays at 0, so the entry's target was redirected
    // into the copy.
    EXPECT_EQ(copy.FindChild("Receiver")->GetComponent<Counter>()->count, 1);
    EXPECT_EQ(receiver.GetComponent<Counter>()->count, 0);
    EXPECT_EQ(heard, 0);  // code listeners stay with the object they were added to
}

// What exists under the template's name before the manager wakes. alreadyThereActive has no
// meaning when alreadyThere is false.
struct SingletonCase {
    const char* name;
    bool alreadyThere;
    bool alreadyThereActive;
};

class Singletons : public Screens, public ::testing::WithParamInterface<SingletonCase> {};

TEST_P(Singletons, CopyATemplateOnlyWhenNoActiveObjectHasItsName) {
    const SingletonCase& c = GetParam();
    GameObject& sounds = world.CreateTemplate("AudioSources");
    // The Speaker child marks a copy of the template; the object made below under the same name
    // has none.
    world.CreateObject("Speaker", &sounds);
    if (c.alreadyThere) world.CreateObject("AudioSources").SetActive(c.alreadyThereActive);

    GameObject& holder = world.CreateObject("Singletons");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<SingletonManager>();
    // The null in the middle must be skipped without stopping the entries after it.
    manager.values = {&sounds, nullptr, &sounds};  // a repeat finds the first copy
    // No step follows, so the copying has to happen during activation itself.
    holder.SetActive(true);

    int named = 0, copies = 0;
    for (GameObject* root : world.Roots()) {
        if (root->name() != "AudioSources") continue;
        ++named;
        copies += root->FindChild("Speaker") ? 1 : 0;
    }
    // An inactive namesake does not prevent the copy: PresentButInactive ends with two roots of
    // that name, one with a Speaker. Present keeps its single root and gains no copy.
    const bool copied = !(c.alreadyThere && c.alreadyThereActive);
    EXPECT_EQ(copies, copied ? 1 : 0);
    EXPECT_EQ(named, (copied ? 1 : 0) + (c.alreadyThere ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, Singletons,
                         ::testing::Values(SingletonCase{"Missing", false, false},
                                           SingletonCase{"Present", true, true},
                                           SingletonCase{"PresentButInactive", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same set-up as the code-built tests, but read from scene text: object references are given
// as paths, the cursor status by its enumerator's name. AudioSources lies under the inactive
// Stash, so it does not count as an active object of that name and is copied.
TEST_F(Screens, SceneFilesSetTheBackKeyCallsAndTheSingletonTemplates) {
    const char* scene = R"({"objects": [
        {"name": "Receiver", "components": [{"type": "Counter"}]},
        {"name": "Stash", "active": false, "children": [{"name": "AudioSources"}]},
        {"name": "Screen", "components": [
            {"type": "EscapeEvent", "fields": {"escapeEvent": [
                {"target": {"object": "Receiver"}, "script": "Counter", "operation": "Count"},
                {"target": {"object": "Receiver"}, "operation": "Count"}]}},
            {"type": "SingletonManager", "fields": {"values": [{"object": "Stash/AudioSources"}]}},
            {"type": "OSCursorManager", "fields": {"status": "DISABLED"}}]}]})";
    // An assertion, because the lines below dereference objects that exist only if the scene
    // loaded.
    ASSERT_TRUE(scenes->loader().LoadText(scene, "scenes/Screen.json"));
    EXPECT_EQ(ErrorCount(), 0);
    EXPECT_NE(world.FindByName("AudioSources"), nullptr);
    EXPECT_EQ(world.FindByName("Screen")->GetComponent<OSCursorManager>()->status,
              CursorStatus::DISABLED);
    Press(engine::Key::Back);
    Step();
    // One press gives 2 because both entries reach the same counter, one naming its script and the
    // other leaving it out.
    EXPECT_EQ(world.FindByName("Receiver")->GetComponent<Counter>()->count, 2);
}

struct IdCase {
    const char* name;
    int id;
};

class TileIds : public Screens, public ::testing::WithParamInterface<IdCase> {};

// Checks the parser directly, then the ID the component takes from its object's name in its first
// frame. The text between the first dash and the next must be a whole number: Shape-3-copy gives
// 3, while Shape-4b gives -1, as does a name with no number.
TEST_P(TileIds, ComeFromTheNumberAfterTheFirstDash) {
    EXPECT_EQ(TableShape::IdFromName(GetParam().name), GetParam().id);
    GameObject& tile = world.CreateObject(GetParam().name);
    auto& shape = tile.AddComponent<TableShape>();
    Step();
    EXPECT_EQ(shape.ID, GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(Table, TileIds,
                         ::testing::Values(IdCase{"Shape-7", 7}, IdCase{"Shape-25", 25},
                                           IdCase{"Shape-3-copy", 3}, IdCase{"Shape", -1},
                                           IdCase{"Shape-", -1}, IdCase{"Shape-x", -1},
                                           IdCase{"Shape-4b", -1}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may not contain dashes, so Shape-3-copy becomes
                             // Shape_3_copy_.
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n + "_";
                         });

TEST_F(Screens, ABuilderSetIdIsKeptAtTheFirstFrame) {
    GameObject& tile = world.CreateObject("Shape-7");
    tile.SetActive(false);
    auto& shape = tile.AddComponent<TableShape>();
    // The ID differs from the 7 in the name, so the result shows which of the two wins. It is set
    // while the tile is inactive, before the first frame could read the name.
    shape.ID = 2;
    tile.SetActive(true);
    Step();
    EXPECT_EQ(shape.ID, 2);
}

TEST_F(Screens, LeavingTheAppSaysSoAndQuits) {
    // Stands in for the platform and records the quit request, so the test process keeps running.
    auto services = std::make_shared<engine::NullAppServices>();
    world.SetServices(services);
    UIEvents& events = world.CreateObject("UIEvents").AddComponent<UIEvents>();
    // Called by operation name, which also checks that LeaveApp is registered under it.
    events.CallOperation("LeaveApp");
    EXPECT_TRUE(services->quitRequested);
    EXPECT_EQ(LogCount("Leaving Application"), 1);
}

TEST_F(Screens, TheFirstScreenEventsRegisterAndTheSlotEmptiesWithThem) {
    GameObject& first = world.CreateObject("First");
    UIEvents& registered = first.AddComponent<UIEvents>();
    world.CreateObject("Second").AddComponent<UIEvents>();
    // The second object must not displace the first.
    EXPECT_EQ(UIEvents::instance.TryGet(), &registered);
    world.Destroy(first);
    Step();
    // The slot stays empty although Second is still alive: a waiting object is not promoted, and
    // the next one created takes the slot.
    EXPECT_TRUE(UIEvents::instance.IsEmpty());
    GameObject& third = world.CreateObject("Third");
    UIEvents& later = third.AddComponent<UIEvents>();
    EXPECT_EQ(UIEvents::instance.TryGet(), &later);
}

TEST_F(Screens, TheAlbumAndGameButtonsLoadTheirScenes) {
    UIEvents& events = world.CreateObject("UIEvents").AddComponent<UIEvents>();
    events.LoadAlbumScene();
    Step();
    EXPECT_EQ(world.SceneName(), "Album");
    // Loading Album replaced the scene's objects, the first events object among them, so the
    // second load needs a new one.
    UIEvents& again = world.CreateObject("UIEvents").AddComponent<UIEvents>();
    // Called by name this time, so the two loads cover both the direct call and the registered
    // operation.
    again.CallOperation("LoadGameScene");
    Step();
    EXPECT_EQ(world.SceneName(), "Game");
}

}  // namespace
}  // namespace tabletest
