// Scene flow and menus: the fade loaders, the menu's page switch and the
// home and next button animations, through small scene files.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "shell/menu_buttons.h"
#include "shell/menu_control.h"
#include "shell/scene_loaders.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::AnimatorComponent;

class SceneFlow : public shelltest::ShellFixture {
  protected:
    // The type is spliced into the JSON unescaped, so it must be a plain registered name. The
    // script is the object's only component, which is why a test can take components().front().
    void LoadLoader(const std::string& type) {
        Load(R"({"objects": [{"name": "Loader", "components": [{"type": ")" + type + R"("}]}]})");
    }
    std::shared_ptr<engine::NullAppServices> services = std::make_shared<engine::NullAppServices>();
};

TEST_F(SceneFlow, TheFadesEndLoadsTheIndexStoredLastAndIndexZeroWithoutAny) {
    // stored holds the indexes handed to FadeToLevel in order, loaded the scene expected after the
    // fade: 0 is Menu, 1 Lesson, 2 Album. So {2, 1} must end in Lesson and {1, 2} in Album, which
    // tells the last index from the first and from the largest.
    struct Case {
        const char* type;
        std::vector<int> stored;
        std::string loaded;
    } cases[] = {{"MenuToLoad", {}, "Menu"},
                 {"MenuToLoad", {1}, "Lesson"},
                 {"NewMenuToLoad", {2, 1}, "Lesson"},
                 {"NewMenuToLoad", {1, 2}, "Album"}};
    for (const Case& c : cases) {
        // Start is not in the build list, so a name still reading Start means no load has
        // happened, even for index 0. It is set again each round because the case before left its
        // own scene's name behind.
        world.SetSceneName("Start");
        LoadLoader(c.type);
        auto* loader = dynamic_cast<FadeLoader*>(Find("Loader").components().front().get());
        ASSERT_NE(loader, nullptr);
        for (int index : c.stored) loader->CallOperation("FadeToLevel", engine::Value(index));
        Step();
        EXPECT_EQ(world.SceneName(), "Start") << "FadeToLevel alone loads nothing";
        loader->CallOperation("OnFadeComplete");
        Step();
        EXPECT_EQ(world.SceneName(), c.loaded) << c.type;
        // Each build list file holds a root named as its scene, so this shows that the file's
        // objects arrived and not just the name.
        EXPECT_NE(world.FindPath(c.loaded), nullptr);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SceneFlow, AnIndexOutsideTheBuildListIsOneErrorLineAndTheSceneStays) {
    // With three scenes the valid indexes are 0 to 2: 3 is the first past the end and -1 lies
    // below the start.
    for (int index : {3, -1, 1000}) {
        engine::Log::Clear();
        world.SetSceneName("Start");
        LoadLoader("MenuToLoad");
        Script<MenuToLoad>("Loader").FadeToLevel(index);
        Script<MenuToLoad>("Loader").CallOperation("OnFadeComplete");
        Step(2);
        EXPECT_EQ(world.SceneName(), "Start");
        ASSERT_NE(world.FindPath("Loader"), nullptr);
        ASSERT_EQ(ErrorCount(), 1) << index;
        const std::string line = engine::Log::Lines().back();
        EXPECT_NE(line.find(std::to_string(index)), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(shelltest::kBuildList.size())), std::string::npos)
            << line;
        // The refused load leaves this Loader in the world. Renaming it lets the next round's
        // lookup by path reach the new one.
        world.FindPath("Loader")->SetName("Old");
    }
}

TEST_F(SceneFlow, TheHomeLoaderRequestsTheLoadThenQuits) {
    world.SetServices(services);
    world.SetSceneName("Start");
    LoadLoader("MenuToLoadHome");
    Script<MenuToLoadHome>("Loader").FadeToLevel(1);
    Step();
    EXPECT_FALSE(services->quitRequested);
    Script<MenuToLoadHome>("Loader").CallOperation("OnFadeComplete");
    // Checked before the next Step: the quit request is made inside OnFadeComplete, while the
    // scene change is looked for after a frame.
    EXPECT_TRUE(services->quitRequested);
    Step();
    EXPECT_EQ(world.SceneName(), "Lesson");
}

TEST_F(SceneFlow, TheMenuSwitchesEachSetCategoryOnceArmedAndOnlyThen) {
    std::string fields, objects;
    const char* names[] = {"MenuAlpha", "MenuNumb", "MenuAnim", "MenuFrui", "MenuDays", "MenuMont"};
    for (const char* n : names) {
        // The fruit page's first object is left empty in the scene.
        if (std::string(n) != "MenuFrui")
            fields += std::string(R"(")") + n + R"(": {"object": ")" + n + R"("},)";
        fields += std::string(R"(")") + n + R"(2": {"object": ")" + n + R"(2"},)";
        objects +=
            std::string(R"(,{"name": ")") + n + R"("}, {"name": ")" + n + R"(2", "active": false})";
    }
    // Each field ended in a comma, and JSON allows none after the last. The objects text keeps its
    // leading comma, as it follows the Menu object.
    fields.pop_back();
    Load(R"({"objects": [{"name": "Menu", "components": [{"type": "MenuControl", "fields": {)" +
         fields + "}}]}" + objects + "]}");
    auto& menu = Script<MenuControl>("Menu");
    menu.CallOperation("SwitchMenu");
    for (const char* n : names) EXPECT_FALSE(Active(std::string(n) + "2")) << "not armed: " << n;

    menu.CallOperation("EtaMenuSwitch");
    menu.CallOperation("SwitchMenu");
    // The repeat must not flip the pages back: after the second call the first objects are still
    // off and the second ones on.
    menu.CallOperation("SwitchMenu");
    for (const char* n : names) {
        // With the MenuFrui field unset the whole pair is passed over: MenuFrui stays active,
        // MenuFrui2 stays inactive, and no error is logged.
        const bool fruit = std::string(n) == "MenuFrui";
        EXPECT_EQ(Active(n), fruit) << n;
        EXPECT_EQ(Active(std::string(n) + "2"), !fruit) << n;
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SceneFlow, HomeAndNextButtonsPlayTheirStates) {
    Load(R"({"objects": [
        {"name": "Home", "components": [)" +
         AnimatorComponent() + R"(,
            {"type": "StarControlButton", "fields": {"AnimatorHomeButtonControl": {"object": "Home"}}}]},
        {"name": "Next", "components": [)" +
         AnimatorComponent() + R"(]},
        {"name": "Home2", "components": [)" +
         AnimatorComponent() + R"(]},
        {"name": "Fade", "components": [)" +
         AnimatorComponent() + R"(,
            {"type": "AnimationsControl", "fields": {"FadeAnim": {"object": "Fade"}}}]},
        {"name": "Bar", "components": [{"type": "NextButtonControl", "fields": {
            "AnimatorNextButton": {"object": "Next"}, "AnimatorHome2Button": {"object": "Home2"}}}]}]})");
    EXPECT_TRUE(Played("Home").empty());
    Step();
    EXPECT_EQ(Played("Home"), (std::vector<std::string>{"HomeButtonOn"}))
        << "animates in at its first frame";
    Step(3);
    EXPECT_EQ(Played("Home").size(), 1u) << "only once";

    Script<AnimationsControl>("Fade").CallOperation("StarSFadeIn");
    EXPECT_EQ(Played("Fade"), (std::vector<std::string>{"FadeOut"}));

    auto& bar = Script<NextButtonControl>("Bar");
    bar.CallOperation("NextButtonOn");
    bar.LastLearn = 1;
    // LastLearn changes between the two NextButtonOn calls, and the histories below hold one
    // NextOn for Next and one for Home2. NextButtonOut then reaches Next alone, though LastLearn
    // was set to 1.
    bar.CallOperation("NextButtonOn");
    bar.CallOperation("NextButtonOut");
    EXPECT_EQ(Played("Next"), (std::vector<std::string>{"NextOn", "NextOut"}));
    EXPECT_EQ(Played("Home2"), (std::vector<std::string>{"NextOn"}));
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
