// The build list and scene changes by name and index at the end of the frame.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/world.h"
#include "tests/scene/scene_kit.h"

namespace scenetest {
namespace {

using engine::GameObject;

// Asks for a scene from inside a frame, as a scene script does.
class Switcher : public engine::Script {
  public:
    // No fields are offered to scene files; the tests set next and index directly.
    static void Reflect(engine::TypeBuilder<Switcher>&) {}
    // An empty name means the index is used, so a fresh Switcher with nothing set asks for scene
    // 0.
    void OnFrame() override {
        if (next.empty())
            engine::LoadScene(index);
        else
            engine::LoadScene(next);
        // If the object outlived the change, its next frame would ask for "-", which is not in the
        // build list. That would log an error and show up in the tests' check for an empty error
        // list.
        next = "-";
    }
    std::string next;
    int index = 0;
};

class SceneManagerTest : public testkit::WorldFixture {
  protected:
    // Built on the plain world fixture, since the manager does its own loading. The types must
    // therefore be registered here, before Logo is loaded, and the build list must be read before
    // that too. Clearing the log last lets each test count only its own lines.
    SceneManagerTest() : scenes(world, DataDir()) {
        RegisterTypes();
        engine::Registry::Get().Register<Switcher>("Switcher");
        EXPECT_TRUE(scenes.LoadBuildList());
        EXPECT_TRUE(scenes.LoadNow("Logo"));
        engine::Log::Clear();
    }
    engine::SceneManager scenes;
};

TEST_F(SceneManagerTest, TheBuildListMapsIndexAndName) {
    const engine::BuildList& list = scenes.buildList();
    EXPECT_EQ(list.Count(), 4);
    // Names match by exact case, and -1 means not listed.
    EXPECT_EQ(list.IndexOf("Album"), 1);
    EXPECT_EQ(list.IndexOf("album"), -1);
    ASSERT_NE(list.NameAt(2), nullptr);
    EXPECT_EQ(*list.NameAt(2), "Game");
    // Four scenes have indexes 0 to 3, so 4 is the first past the end. An index outside the range
    // gives null, which is why the name is checked before it is dereferenced above.
    EXPECT_EQ(list.NameAt(4), nullptr);
    EXPECT_EQ(list.NameAt(-1), nullptr);
    EXPECT_EQ(scenes.CurrentName(), "Logo");
    EXPECT_EQ(scenes.CurrentIndex(), 0);
}

TEST_F(SceneManagerTest, ABuildListWithUnusableNamesIsRefused) {
    // Each text has one fault. For a duplicate the place is the second mention, hence /scenes/1
    // for two entries named A.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"scenes": ["A", "A"]})", "/scenes/1: 'A' is listed twice"},
        {R"({"scenes": ["../A"]})", "/scenes/0: '../A' is not a usable scene name"},
        {R"({"scenes": [""]})", "/scenes/0: '' is not a usable scene name"},
        {R"({"scenes": [1]})", "/scenes/0: a scene name must be a string"},
        {R"({"scene": []})", "the file must be {\"scenes\""},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        engine::BuildList list;
        std::string error;
        EXPECT_FALSE(list.Parse(nlohmann::json::parse(text), error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // A failed parse leaves the list empty, even where an earlier entry was usable, as the
        // first A is.
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(SceneManagerTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_NE(world.FindPath("LogoRoot"), nullptr);
    // This only accepts the request; the change itself is carried out by Step.
    EXPECT_TRUE(scenes.LoadScene("Album"));
    // Nothing changes until the frame ends.
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
    EXPECT_EQ(world.FindPath("AlbumRoot"), nullptr);
    Step();
    EXPECT_EQ(world.FindPath("LogoRoot"), nullptr);
    GameObject* album = world.FindPath("AlbumRoot");
    ASSERT_NE(album, nullptr);
    // The reference leads to the Page of the scene just loaded, so references have been filled in
    // by the time the change is done.
    EXPECT_EQ(album->GetComponent<Everything>()->target.TryGet(), album->FindChild("Page"));
    EXPECT_EQ(scenes.CurrentName(), "Album");
    EXPECT_EQ(scenes.CurrentIndex(), 1);
    EXPECT_TRUE(scenes.LoadScene(0));
    Step();
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
    EXPECT_EQ(world.FindPath("AlbumRoot"), nullptr);
    // The free function answers for the current manager, just as scripts see it.
    EXPECT_EQ(engine::CurrentSceneIndex(), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, ScriptsLoadScenesByNameAndIndex) {
    GameObject& s = world.CreateObject("Switch");
    s.AddComponent<Switcher>().next = "Album";
    Step();  // the request is made during the frame and carried out at its end
    EXPECT_NE(world.FindPath("AlbumRoot"), nullptr);
    // The object that asked belonged to the replaced scene and went with it. The reference s is
    // dead from here on, which is why a second Switch is created.
    EXPECT_EQ(world.FindPath("Switch"), nullptr);
    GameObject& s2 = world.CreateObject("Switch");
    // The name stays empty, so this takes the index branch and leads back to Logo.
    s2.AddComponent<Switcher>().index = 0;
    Step();
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, KeptAliveObjectsSurviveTheChange) {
    GameObject& music = world.CreateObject("Music");
    world.CreateObject("Track", &music);
    // Only the child is passed, yet Music is expected to survive as well: keeping a child alive
    // keeps its root.
    world.KeepAlive(*music.FindChild("Track"));
    GameObject& temp = world.CreateObject("Temp");
    // These references turn false once their object is gone, so they can be tested after the
    // change. The plain reference temp could not be used then.
    engine::Ref<GameObject> musicRef = &music, tempRef = &temp;
    // LoadNow makes the change within the call, so no Step is needed before the checks.
    ASSERT_TRUE(scenes.LoadNow("Album"));
    EXPECT_TRUE(musicRef);
    EXPECT_NE(world.FindPath("Music/Track"), nullptr);
    EXPECT_FALSE(tempRef);
    EXPECT_NE(world.FindPath("AlbumRoot"), nullptr);
}

TEST_F(SceneManagerTest, AnUnknownOrUnloadableSceneLeavesTheCurrentOne) {
    struct Case {
        const char* what;
        // Held as a function so that the call happens inside the loop, after the log has been
        // cleared.
        std::function<bool()> load;
        const char* line;
    };
    // The first three and the last fail on the build list itself. Game is listed but has no
    // readable file, and Broken has a file that breaks the format. Index 4 is one past the last
    // scene.
    const Case cases[] = {
        {"unknown name", [&] { return scenes.LoadScene("Nope"); },
         "scene 'Nope' is not in the build list"},
        {"index too big", [&] { return scenes.LoadScene(4); },
         "scene index 4 is out of range (the build list has 4)"},
        {"negative index", [&] { return scenes.LoadScene(-1); }, "scene index -1 is out of range"},
        {"listed but missing", [&] { return scenes.LoadScene("Game"); },
         "scenes/Game.json: cannot be read"},
        {"refused file", [&] { return scenes.LoadScene("Broken"); },
         "scenes/Broken.json: /objects/0/scale: must be [x, y, z]"},
        {"from a script", [&] { return engine::LoadScene("Nope"); },
         "scene 'Nope' is not in the build list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::Clear();
        EXPECT_FALSE(c.load());
        // A frame is run after the failed call to show that no change was left pending.
        Step();
        EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
        EXPECT_EQ(scenes.CurrentName(), "Logo");
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.line), std::string::npos) << Errors()[0];
    }
}

TEST_F(SceneManagerTest, AssetsAndTemplatesAreLoadedOnceAcrossSceneLoads) {
    // The counter spans all tests, so only the difference from here on means anything.
    const int before = Note::loads;
    auto* logo = world.FindPath("LogoRoot")->GetComponent<Everything>();
    // The logo component is destroyed by the first scene change below, so what is needed later is
    // taken out of it now.
    std::shared_ptr<Note> note = logo->note;
    GameObject* card = logo->prefab.TryGet();
    ASSERT_NE(note, nullptr);
    ASSERT_NE(card, nullptr);
    // Album is loaded twice with Logo in between, so both a first visit and a return have to reuse
    // what is already loaded.
    ASSERT_TRUE(scenes.LoadNow("Album"));
    ASSERT_TRUE(scenes.LoadNow("Logo"));
    ASSERT_TRUE(scenes.LoadNow("Album"));
    auto* album = world.FindPath("AlbumRoot")->GetComponent<Everything>();
    EXPECT_EQ(album->note, note);
    // The same address means the template was kept through three scene changes and not built
    // again.
    EXPECT_EQ(album->prefab.TryGet(), card);
    EXPECT_EQ(Note::loads, before);  // the Logo load in the fixture read it; nothing since
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, APendingChangeOutlivingItsManagerDoesNothing) {
    {
        // The newest manager becomes the current one. When it is destroyed at the end of the
        // block, the fixture's manager takes over again.
        engine::SceneManager other(world, DataDir());
        ASSERT_TRUE(other.LoadBuildList());
        ASSERT_TRUE(other.LoadScene("Album"));
        EXPECT_EQ(engine::SceneManager::Current(), &other);
    }
    EXPECT_EQ(engine::SceneManager::Current(), &scenes);
    // The frame ends with the request's manager already gone. The request must neither touch that
    // manager nor load Album.
    Step();
    EXPECT_EQ(world.FindPath("AlbumRoot"), nullptr);
}

// Files that come in when the test says so, as a download would.
class HeldBack : public engine::SceneAssets {
  public:
    bool IsReady(const std::string& scene) const override { return here.count(scene) > 0; }
    // Starts nothing by itself: the callbacks are kept until the test calls them, directly or
    // through Finish.
    void Fetch(const std::string& scene, Progress progress, Done done) override {
        asked.push_back(scene);
        pending.push_back({scene, std::move(progress), std::move(done)});
    }
    // Ends the oldest fetch; its files are here when it succeeds.
    void Finish(bool ok, const std::string& error = "") {
        // The entry is taken off the queue before its callbacks run, so a callback that starts
        // another fetch can add to the queue without disturbing this one.
        Pending p = std::move(pending.front());
        pending.erase(pending.begin());
        p.progress(0.5);
        // The scene is marked as here before done is called, so a readiness check made from that
        // callback already sees it. After a failure it stays away, and a later request fetches it
        // again.
        if (ok) here.insert(p.scene);
        p.done(ok, error);
    }
    struct Pending {
        std::string scene;
        Progress progress;
        Done done;
    };
    // Logo is the scene the fixture has already loaded; every other scene has to be fetched first.
    std::set<std::string> here = {"Logo"};
    std::vector<std::string> asked;
    std::vector<Pending> pending;
};

TEST_F(SceneManagerTest, ASceneWhoseFilesAreAwayLoadsOnceTheyComeIn) {
    auto assets = std::make_shared<HeldBack>();
    // Set after the fixture's constructor has loaded Logo, so that load did not pass through here.
    scenes.SetSceneAssets(assets);
    EXPECT_TRUE(scenes.LoadScene("Album"));
    // The fetch is asked for within LoadScene, without waiting for the end of the frame.
    EXPECT_EQ(assets->asked, std::vector<std::string>{"Album"});
    EXPECT_EQ(scenes.FetchingScene(), "Album");
    // The current scene plays on while the files come.
    Step();
    Step();
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
    EXPECT_EQ(world.FindPath("AlbumRoot"), nullptr);
    assets->pending.front().progress(0.25);
    EXPECT_DOUBLE_EQ(scenes.FetchProgress(), 0.25);

    assets->Finish(true);
    // The fetch is over, but the scene change still waits for the end of the frame, hence the Step
    // that follows.
    EXPECT_EQ(scenes.FetchingScene(), "");
    Step();
    EXPECT_EQ(world.FindPath("LogoRoot"), nullptr);
    EXPECT_NE(world.FindPath("AlbumRoot"), nullptr);
    // Held now: the next visit needs no fetch.
    EXPECT_TRUE(scenes.LoadNow("Logo"));
    EXPECT_TRUE(scenes.LoadNow("Album"));
    // Both returns found their scenes ready, so the single request made at the start is still the
    // only one.
    EXPECT_EQ(assets->asked.size(), 1u);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SceneManagerTest, AFailedFetchStartsTheCurrentSceneAgainAndCanBeTriedAgain) {
    auto assets = std::make_shared<HeldBack>();
    scenes.SetSceneAssets(assets);
    // What the scene did before asking (a fade to black, say) is undone.
    engine::Ref<GameObject> before = world.FindPath("LogoRoot");
    EXPECT_TRUE(scenes.LoadScene("Album"));
    assets->Finish(false, "no connection");
    Step();
    // The name stays Logo either way, so this reference is what proves a restart: the old root is
    // gone and a new one stands at the same path.
    EXPECT_FALSE(before);
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
    EXPECT_EQ(scenes.CurrentName(), "Logo");
    EXPECT_EQ(Errors(), std::vector<std::string>{"error: scene 'Album' cannot be loaded: no "
                                                 "connection; the current scene starts again"});
    EXPECT_EQ(scenes.FetchingScene(), "");
    // The session goes on: a later try fetches again and loads.
    EXPECT_TRUE(scenes.LoadScene("Album"));
    assets->Finish(true);
    Step();
    EXPECT_NE(world.FindPath("AlbumRoot"), nullptr);
}

TEST_F(SceneManagerTest, ANewerLoadWinsOverAFetchStillUnderWay) {
    auto assets = std::make_shared<HeldBack>();
    scenes.SetSceneAssets(assets);
    // Broken's files come in after Album was asked for: Album is what loads.
    EXPECT_TRUE(scenes.LoadScene("Broken"));
    // Both fetches are now queued, Broken first. The manager follows only the later one, but the
    // earlier is still under way and will call back.
    EXPECT_TRUE(scenes.LoadScene("Album"));
    EXPECT_EQ(scenes.FetchingScene(), "Album");
    assets->Finish(true);
    // The fetch just ended was Broken's, and it reported 0.5 on the way. That must not count
    // towards Album, whose own progress is still 0.
    EXPECT_DOUBLE_EQ(scenes.FetchProgress(), 0.0);
    Step();
    EXPECT_EQ(scenes.CurrentName(), "Logo");
    // This one ends Album's fetch, and the following frame loads it.
    assets->Finish(true);
    Step();
    EXPECT_EQ(scenes.CurrentName(), "Album");
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    // A held scene asked for during a fetch replaces the fetch too.
    assets->here.erase("Album");
    EXPECT_TRUE(scenes.LoadScene("Logo"));
    Step();
    EXPECT_TRUE(scenes.LoadScene("Album"));
    // Logo is ready, so no new fetch starts and the one for Album is dropped at once.
    EXPECT_TRUE(scenes.LoadScene("Logo"));
    EXPECT_EQ(scenes.FetchingScene(), "");
    // Album's files come in after it was given up. The late callback must not displace the request
    // for Logo.
    assets->Finish(true);
    Step();
    EXPECT_EQ(scenes.CurrentName(), "Logo");
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
}

TEST_F(SceneManagerTest, AFetchEndingAfterItsManagerIsGoneDoesNothing) {
    auto assets = std::make_shared<HeldBack>();
    {
        engine::SceneManager other(world, DataDir());
        ASSERT_TRUE(other.LoadBuildList());
        other.SetSceneAssets(assets);
        // Leaves a fetch in the queue whose callbacks outlive the manager that asked for it.
        ASSERT_TRUE(other.LoadScene("Album"));
    }
    // Calls progress and then done after that manager is destroyed. Both must do nothing, and the
    // frame that follows shows that no change was requested in the shared world.
    assets->Finish(true);
    Step();
    EXPECT_EQ(world.FindPath("AlbumRoot"), nullptr);
    EXPECT_NE(world.FindPath("LogoRoot"), nullptr);
}

}  // namespace
}  // namespace scenetest
