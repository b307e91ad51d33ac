// The exit and rate prompts: the stored rotations and counters, through
// small scene files, the rate counter through a real SQLite store over a
// restart, and the link operations reaching the opener through the gate.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app_links.h"
#include "engine/ui/parental_gate.h"
#include "platform/desktop/desktop_app_services.h"
#include "platform/prefs/sqlite_prefs.h"
#include "shell/control_button.h"
#include "shell/exit_control.h"
#include "shell/quit_and_links.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::AnimatorComponent;
using shelltest::Clip;
using shelltest::SourceComponent;

// One rotation value shared by ExitControl, NewExitControl and NewExitControl2. The tests write it
// directly to set the starting point, so the spelling must match the scripts' key exactly.
constexpr const char* kExitKey = "saved_exittotal";
// The number of presses since the rate panel last came in, kept by ControlButton.
constexpr const char* kRateKey = "saved_Reattotal";

// Each object begins with a comma, so the result can only follow another object in the list. The
// panels start hidden, so one that shows was switched on by the script.
std::string Panels(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out += R"(,{"name": "Que)" + std::to_string(i) + R"(", "active": false})";
    return out;
}

// Each field ends with a comma, so the caller must add another field or strip the last one. Field
// and object share a name: "Que1" points at the object Que1.
std::string PanelFields(int count) {
    std::string out;
    for (int i = 1; i <= count; ++i)
        out +=
            R"("Que)" + std::to_string(i) + R"(": {"object": "Que)" + std::to_string(i) + R"("},)";
    return out;
}

class ExitPrompts : public shelltest::ShellFixture {
  protected:
    // Reads the store and not a script's member, so it shows what would outlast the scene.
    int Stored() const { return world.prefs().GetInt(kExitKey); }
    // Which of the panels are shown, as "010".
    std::string Shown(int count) {
        // Character i - 1 stands for panel i, so "010" means that only Que2 is up.
        std::string out;
        for (int i = 1; i <= count; ++i) out += Active("Que" + std::to_string(i)) ? '1' : '0';
        return out;
    }
    void LoadFivePanels() {
        std::string fields = PanelFields(5);
        // Drops the comma after the last field, because nothing follows it in this scene.
        fields.pop_back();
        Load(
            R"({"objects": [{"name": "Prompt", "components": [{"type": "ExitControl", "fields": {)" +
            fields + "}}]}" + Panels(5) + "]}");
    }
    // Serves both three-panel scripts. The comma that ends PanelFields is used up by "FaidAnime",
    // and the "ExitControl" field is given to NewExitControl alone. Prompt carries the sound
    // source itself, while Learn1 and Learn2 have sources of their own for the mute check. Fade
    // starts hidden, so seeing it means that the confirmation ran.
    void LoadThreePanels(const std::string& type) {
        Load(R"({"objects": [{"name": "Prompt", "components": [)" + SourceComponent() +
             R"(, {"type": ")" + type + R"(", "fields": {)" + PanelFields(3) +
             R"("FaidAnime": {"object": "Fade"}, "Sound_S": {"object": "Prompt"},
               "OK_Sound": )" +
             Clip("ok") + R"(, "NO_Sound": )" + Clip("no") + R"(,
               "Sound_Learn1": {"object": "Learn1"}, "Sound_Learn2": {"object": "Learn2"})" +
             (type == "NewExitControl" ? R"(, "ExitControl": {"object": "ExitButton"})" : "") +
             R"(}}]}, {"name": "Fade", "active": false}, {"name": "ExitButton"},
               {"name": "Learn1", "components": [)" +
             SourceComponent() + R"(]},
               {"name": "Learn2", "components": [)" +
             SourceComponent() + R"(]})" + Panels(3) + "]}");
    }
};

TEST_F(ExitPrompts, FivePanelsFollowTheStoreEveryFrameAndOkGoesRoundTheCycle) {
    LoadFivePanels();
    // No frame has run yet: the first panel has to be up as soon as the scene is loaded.
    EXPECT_EQ(Shown(5), "10000") << "shown at creation";
    auto& prompt = Script<ExitControl>("Prompt");
    // Entry i is the picture after i + 1 presses, and the last entry is the starting one again.
    const char* next[] = {"01000", "00100", "00010", "00001", "10000"};
    for (int i = 0; i < 5; ++i) {
        prompt.CallOperation("ExitControlOk");
        // Five presses store 1, 2, 3, 4 and then 0. The store changes within the call, while the
        // panels are checked after the next frame.
        EXPECT_EQ(Stored(), (i + 1) % 5);
        Step();
        EXPECT_EQ(Shown(5), next[i]);
    }
    // Another writer of the store is followed on the next frame.
    world.prefs().SetInt(kExitKey, 3);
    Step();
    EXPECT_EQ(Shown(5), "00010");
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ExitPrompts, ValuesOutsideTheCycleShowNoPanelAndStartOverOnTheNextAdvance) {
    // The cycle runs from 0 to 4, so 5 is the first value past it and -2 lies below it.
    for (int stored : {5, 9, -2, 1000}) {
        // Stored before loading, because the panels are already chosen at creation.
        world.prefs().SetInt(kExitKey, stored);
        LoadFivePanels();
        Step();
        EXPECT_EQ(Shown(5), "00000") << stored;
        Script<ExitControl>("Prompt").CallOperation("ExitControlOk");
        // An outside value goes to 0 and not to its successor: 5 does not become 6, and -2 does
        // not become -1.
        EXPECT_EQ(Stored(), 0) << stored;
        Step();
        EXPECT_EQ(Shown(5), "10000") << stored;
        // Objects are found by name, so this round's set has to go before the next load brings in
        // another with the same names.
        world.Destroy(Find("Prompt"));
        for (int i = 1; i <= 5; ++i) world.Destroy(Find("Que" + std::to_string(i)));
        Step();
    }
}

// The load itself advances the rotation, and the panel shown belongs to the new value: 0 becomes 1
// and shows the second panel, 2 wraps to 0 and shows the first. Values outside 0 to 2 also become
// 0.
TEST_F(ExitPrompts, NewExitControlMovesTheRotationOnEachLoadAndOnEachRefusal) {
    struct Case {
        int stored;         // before the scene loads
        int afterFirstRun;  // what its first run stores
        std::string shown;  // the panel it keeps up
    } cases[] = {{0, 1, "010"}, {1, 2, "001"}, {2, 0, "100"},
                 {3, 0, "100"}, {4, 0, "100"}, {-7, 0, "100"}};
    for (const Case& c : cases) {
        world.prefs().SetInt(kExitKey, c.stored);
        // Loading through a scene change replaces the previous case's scene, so each case meets a
        // newly created script. The change is only requested here and takes effect in the steps
        // below.
        world.RequestSceneChange("Exit",
                                 [this](engine::World&) { LoadThreePanels("NewExitControl"); });
        Step();
        Step();
        EXPECT_EQ(Stored(), c.afterFirstRun) << c.stored;
        EXPECT_EQ(Shown(3), c.shown) << c.stored;
        // ExitButton is active in the scene text, so the script must have hidden it.
        EXPECT_FALSE(Active("ExitButton"));
    }

    // Refusing hides the panels, moves on from the store and unmutes the lessons.
    Find("Learn1").GetComponent<engine::AudioSource>()->SetMute(true);
    Script<NewExitControl>("Prompt").CallOperation("ExitControlNo");
    // The last case left 0 in the store, so the refusal moves it to 1.
    EXPECT_EQ(Stored(), 1);
    // The panels are hidden within the call, before any frame runs.
    EXPECT_EQ(Shown(3), "000");
    EXPECT_FALSE(Find("Learn1").GetComponent<engine::AudioSource>()->mute());
    EXPECT_EQ(Sounds("Prompt"), (std::vector<std::string>{"no"}));
    Step();
    EXPECT_EQ(Shown(3), "010") << "the next panel comes back while the prompt is up";

    Script<NewExitControl>("Prompt").CallOperation("ExitControlOk");
    // The frame stepped above has not moved the value either: the advance belongs to the load and
    // to the refusal, not to each frame.
    EXPECT_EQ(Stored(), 1) << "confirming leaves the rotation";
    EXPECT_TRUE(Active("Fade"));
    EXPECT_EQ(Sounds("Prompt"), (std::vector<std::string>{"no", "ok"}));
    EXPECT_EQ(ErrorCount(), 0);
}

// The panel here stands for the stored value as it is, so 1 shows the second panel, where
// NewExitControl would first move on to 2. After a refusal the store is one further, with 2 and
// anything above it going to 0.
TEST_F(ExitPrompts, NewExitControl2StepsOnlyWhenCalled) {
    struct Case {
        int stored;
        std::string shown;  // at Question_Start
        int afterNo;
    } cases[] = {{0, "100", 1}, {1, "010", 2}, {2, "001", 0}, {3, "000", 0}, {4, "000", 0}};
    for (const Case& c : cases) {
        world.prefs().SetInt(kExitKey, c.stored);
        world.RequestSceneChange("Exit",
                                 [this](engine::World&) { LoadThreePanels("NewExitControl2"); });
        // Enough steps for the scene change and for frames after it, so an advance at load or per
        // frame would show in the store.
        Step(3);
        EXPECT_EQ(Stored(), c.stored) << "nothing at load or per frame";
        EXPECT_EQ(Shown(3), "000");
        // Fetched anew for each case, because the scene change replaced the earlier script.
        auto& prompt = Script<NewExitControl2>("Prompt");
        prompt.CallOperation("Question_Start");
        EXPECT_EQ(Shown(3), c.shown) << c.stored;
        prompt.CallOperation("ExitControlNo");
        EXPECT_EQ(Stored(), c.afterNo) << c.stored;
        EXPECT_EQ(Shown(3), "000");
    }
    // Drops the sounds of the cases above, so the list checked below holds only what this
    // confirmation plays.
    mixer->Clear();
    auto& prompt = Script<NewExitControl2>("Prompt");
    prompt.CallOperation("Question_Start");
    prompt.CallOperation("ExitControlOk");
    // The last case left 0. Asking and then confirming ends at 1, whereas ExitControlOk on
    // NewExitControl leaves the value alone.
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(Active("Fade"));
    EXPECT_EQ(Sounds("Prompt"), (std::vector<std::string>{"ok"})) << "no sound on confirming";
    EXPECT_EQ(ErrorCount(), 0);
}

// ---------------------------------------------------------------- rate panel

class RatePanel : public shelltest::ShellFixture {
  protected:
    // The two flags decide only which fields are filled in. All four objects are created with
    // animators either way, so a test can still ask whether an unwired panel played.
    void LoadBar(bool withClosePanel, bool withRatePanel = true) {
        std::string fields =
            R"("HomeControllButton": {"object": "Home"}, "StarControllButton": {"object": "Star"})";
        if (withRatePanel) fields += R"(, "CloseControllButton": {"object": "Rate"})";
        if (withClosePanel) fields += R"(, "HomeCloseControllButton": {"object": "Close"})";
        std::string animated;
        for (const char* n : {"Home", "Star", "Rate", "Close"})
            animated += std::string(R"(,{"name": ")") + n + R"(", "components": [)" +
                        AnimatorComponent() + "]}";
        Load(
            R"({"objects": [{"name": "Bar", "components": [{"type": "ControlButton", "fields": {)" +
            fields + "}}]}" + animated + "]}");
    }
    // Runs one frame after each press, so the bar sees every press on its own.
    void Press(int times) {
        for (int i = 0; i < times; ++i) {
            Script<ControlButton>("Bar").CallOperation("StartCloseButtonOn");
            Step();
        }
    }
};

TEST_F(RatePanel, ComesInOnThe22ndPressCountedOverARestartInTheSqliteStore) {
    const std::string store = dir.File("prefs.sqlite");
    // The store must be in place before the bar is loaded, because the bar reads its count when it
    // is created.
    world.SetPrefs(
        std::make_shared<engine::Prefs>(std::make_shared<platform::SqlitePrefsBackend>(store)));
    LoadBar(true);
    Press(15);
    EXPECT_TRUE(Played("Rate").empty());
    // While the rate panel is not due, each press plays the close panel instead.
    EXPECT_EQ(Played("Close").size(), 15u);

    // A second run: a new world over the same file.
    {
        // The first world is still alive and keeps its store open, so the 15 presses must already
        // have reached the file to be seen here.
        engine::World second;
        second.SetPrefs(
            std::make_shared<engine::Prefs>(std::make_shared<platform::SqlitePrefsBackend>(store)));
        testkit::StepSoundAndAnimation(second);
        engine::SceneLoader loader(second, scenes->assets());
        std::string fields;
        // Home, Star and Rate all point at one object, which keeps the scene small. The close
        // panel is left out, so presses before the 22nd have nothing to play.
        ASSERT_TRUE(
            loader.LoadText(R"({"objects": [{"name": "Bar", "components": [{"type": "ControlButton",
            "fields": {"HomeControllButton": {"object": "Rate"}, "StarControllButton": {"object": "Rate"},
                       "CloseControllButton": {"object": "Rate"}}}]},
            {"name": "Rate", "components": [)" +
                                AnimatorComponent() + "]}]}",
                            "second.json"));
        auto* bar = second.FindPath("Bar")->GetComponent<ControlButton>();
        EXPECT_EQ(bar->ReatControllButtonVar, 15) << "read at creation";
        auto* rate = second.FindPath("Rate")->GetComponent<engine::Animator>();
        // The history may hold other kinds of entry, so only the Play ones are counted.
        auto ratePlays = [rate] {
            int n = 0;
            for (const auto& e : rate->History())
                n += e.kind == engine::AnimatorHistoryEntry::Kind::Play;
            return n;
        };
        // The count goes on from 15, so the panel is due on the 7th press of this run, the 22nd in
        // all. It then starts from 0 and is due again 22 presses later, at 44. Checking every
        // press also catches a panel that comes early or twice.
        for (int press = 16; press <= 44; ++press) {
            bar->CallOperation("StartCloseButtonOn");
            second.Step(dt);
            const int expected = press >= 44 ? 2 : press >= 22 ? 1 : 0;
            EXPECT_EQ(ratePlays(), expected) << "press " << press;
        }
        EXPECT_EQ(second.prefs().GetInt(kRateKey), 0) << "the 44th press starts over";
    }
}

TEST_F(RatePanel, TwoBarsShareTheStoredCountAndJunkCountsAreDueAtOnce) {
    LoadBar(false);
    // The count is written straight into the store, as another bar would do it, and the step gives
    // the loaded bar a frame to meet the new value. Then 20 becomes 21 with no panel, and the next
    // press reaches 22, plays it and stores 0.
    world.prefs().SetInt(kRateKey, 20);
    Step();
    Press(1);
    EXPECT_EQ(world.prefs().GetInt(kRateKey), 21);
    EXPECT_TRUE(Played("Rate").empty());
    Press(1);
    EXPECT_EQ(Played("Rate"), (std::vector<std::string>{"HomeCloseOn"}));
    EXPECT_EQ(world.prefs().GetInt(kRateKey), 0);

    // A count still on its way lies between 0 and 21. The limit itself, a value far above it and a
    // negative one all bring the panel in on the next press and put the store back to 0.
    for (int junk : {22, 500, -3}) {
        world.prefs().SetInt(kRateKey, junk);
        Step();
        // Without this, the plays of earlier rounds would stay in the list.
        Find("Rate").GetComponent<engine::Animator>()->ClearHistory();
        Press(1);
        EXPECT_EQ(Played("Rate"), (std::vector<std::string>{"HomeCloseOn"})) << junk;
        EXPECT_EQ(world.prefs().GetInt(kRateKey), 0) << junk;
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// With neither the rate nor the close panel wired, the operation must not count, play or log an
// error: 7 stays 7.
TEST_F(RatePanel, OutCloseWithBothPanelsEmptyDoesNothingAndLeavesTheCount) {
    LoadBar(false, false);
    world.prefs().SetInt(kRateKey, 7);
    Step();
    Script<ControlButton>("Bar").CallOperation("OutCloseButtonOn");
    Step();
    EXPECT_EQ(world.prefs().GetInt(kRateKey), 7);
    EXPECT_EQ(ErrorCount(), 0);

    auto& bar = Script<ControlButton>("Bar");
    // No frame runs between these calls, so every call has to leave its own entry, in call order,
    // for the lists below.
    for (const char* op : {"StartHomeButtonOn", "OutHomeButtonOn"}) bar.CallOperation(op);
    for (const char* op :
         {"StartStarButtonOn", "OutStarButtonOn", "SlideStarButtonOn", "Slide2StarButtonOn"})
        bar.CallOperation(op);
    EXPECT_EQ(Played("Home"), (std::vector<std::string>{"HomeButtonOn", "HomeButtonOut"}));
    EXPECT_EQ(Played("Star"), (std::vector<std::string>{"StarButtonOn", "StarButtonOut",
                                                        "StarButtonSlide", "StarButtonSlide2"}));
}

// ------------------------------------------------------------ quit and links

class Links : public shelltest::ShellFixture {
  protected:
    Links() {
        // The order is the link for ReatUsURL, the one for NewRateUs, then the privacy page, as
        // the expected addresses in the tests show.
        engine::SetAppLinks({"https://store.example/app", "https://store.example/other",
                             "https://example.org/privacy"});
        // The opener is a separate process that inherits the environment, so the variable has to
        // be set before any link is opened.
        setenv("KIDS_FAKE_OPENER_OUT", out.c_str(), 1);
        platform::DesktopAppServicesOptions o;
        o.opener = KIDS_FAKE_OPENER;
        desktop = std::make_shared<platform::DesktopAppServices>(o);
        world.SetServices(desktop);
        Load(
            R"({"objects": [{"name": "Links", "components": [{"type": "ReatUsURL"}, {"type": "NewRateUs"},
            {"type": "PrivacyURL"}, {"type": "NewPrivacyURL"}, {"type": "ExitApp"}, {"type": "NewExitApp"},
            {"type": "Quit"}]}]})");
    }
    // The environment and the app links belong to the whole process, so both are cleared for the
    // tests that follow.
    ~Links() override {
        unsetenv("KIDS_FAKE_OPENER_OUT");
        engine::SetAppLinks({});
    }
    // The arguments the opener was started with; empty when it never ran.
    std::vector<std::string> OpenerArguments() {
        // The opener runs on its own, so its file may not be complete until the process has ended.
        desktop->WaitForOpeners(std::chrono::seconds(10));
        std::ifstream in(out, std::ios::binary);
        if (!in) return {};
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string data = ss.str();
        std::vector<std::string> args;
        // Skips the first line; without a newline, find gives npos and adding 1 starts at 0. The
        // rest is arguments, each ended by a zero byte. For "head\nurl\0" the argument starts at 5
        // and ends at 8, and pos becomes 9, the size. Zero bytes keep an address with spaces in
        // one piece.
        size_t pos = data.find('\n') + 1;
        while (pos < data.size()) {
            size_t end = data.find('\0', pos);
            args.push_back(data.substr(pos, end - pos));
            pos = end + 1;
        }
        // Removed after reading, so the next call reports only openers started since.
        std::remove(out.c_str());
        return args;
    }
    // Enters the answer as two digits, tens first: 47 is pressed as 4 and then 7. A missing gate
    // ends only this helper, so the calling test goes on with its failure recorded.
    void AnswerGate() {
        engine::ParentalGate* gate = engine::ParentalGate::Find(world);
        ASSERT_NE(gate, nullptr);
        const int answer = gate->question().answer;
        gate->PressDigit(answer / 10);
        gate->PressDigit(answer % 10);
    }

    // Although declared last, it is set before the constructor's body runs, which already passes
    // it to the environment.
    std::string out = dir.File("opener-out");
    std::shared_ptr<platform::DesktopAppServices> desktop;
};

TEST_F(Links, EachLinkOpensItsConfiguredUrlAsOneArgumentAfterTheGate) {
    struct Case {
        const char* operation;
        std::string url;
    } cases[] = {{"urlLinkReatUs", "https://store.example/app"},
                 {"urlLinkPrivacy", "https://example.org/privacy"}};
    auto& links = Find("Links");
    for (const Case& c : cases) {
        // Every script on the object with the operation: both rate scripts, or both privacy ones.
        links.SendMessage(c.operation, {});
        EXPECT_TRUE(OpenerArguments().empty()) << "nothing opens before the answer";
        AnswerGate();
        EXPECT_EQ(OpenerArguments(), (std::vector<std::string>{c.url})) << c.operation;
        Step();
    }
    // Called on the component itself, so ReatUsURL is not asked and the second store address comes
    // through.
    links.GetComponent<NewRateUs>()->CallOperation("urlLinkReatUs");
    AnswerGate();
    EXPECT_EQ(OpenerArguments(), (std::vector<std::string>{"https://store.example/other"}));
}

TEST_F(Links, AWrongAnswerOpensNothing) {
    Find("Links").GetComponent<PrivacyURL>()->CallOperation("urlLinkPrivacy");
    engine::ParentalGate* gate = engine::ParentalGate::Find(world);
    ASSERT_NE(gate, nullptr);
    // Stays within two digits: 99 becomes 98, and any other answer goes up by one, as 47 to 48.
    const int wrong = gate->question().answer == 99 ? 98 : gate->question().answer + 1;
    gate->PressDigit(wrong / 10);
    gate->PressDigit(wrong % 10);
    EXPECT_TRUE(OpenerArguments().empty());
    // A wrong answer also closes the gate, within the second key press.
    EXPECT_EQ(engine::ParentalGate::Find(world), nullptr);
}

TEST_F(Links, QuitOperationsAskTheServicesAndQuitGameLogsFirst) {
    for (const char* op : {"ExitApplication", "quitgame"}) {
        // A quit request stays set on its services object, so each round gets a new one. The
        // scripts were created before the swap and must ask the world for its services at the time
        // of the call.
        desktop = std::make_shared<platform::DesktopAppServices>();
        world.SetServices(desktop);
        engine::Log::Clear();
        Find("Links").GetComponent<ExitApp>()->CallOperation("ExitApplication");
        if (std::string(op) == "quitgame") {
            // ExitApp has just asked the previous object to quit, so another one is needed to show
            // that Quit asks by itself.
            desktop = std::make_shared<platform::DesktopAppServices>();
            world.SetServices(desktop);
            Find("Links").GetComponent<Quit>()->CallOperation("quitgame");
            EXPECT_EQ(LogCount("quit game"), 1);
        }
        EXPECT_TRUE(desktop->QuitRequested()) << op;
    }
    desktop = std::make_shared<platform::DesktopAppServices>();
    world.SetServices(desktop);
    Find("Links").GetComponent<NewExitApp>()->CallOperation("ExitApplication");
    EXPECT_TRUE(desktop->QuitRequested());
}

}  // namespace
