// The consent prompt in front of the menu and the connectivity indicator.
#include <gtest/gtest.h>

#include "ads/accept_ads.h"
#include "ads/ads_ok.h"
#include "ads/connexion_control.h"
#include "engine/log.h"
#include "tests/ads/ads_kit.h"
#include "tests/kit/probe.h"

namespace {

using adskit::Start;

// The menu scene: the prompt with ADS_OK and the three objects it gates,
// each with a probe that notes when it is switched on.
struct MenuScene {
    // The gated objects start as the scene has them: on, unless told otherwise.
    explicit MenuScene(engine::World& world, bool gatedStartOn = true) {
        // The probe type has to be registered before the loop below adds probes.
        testkit::Probe::RegisterType();
        // Walks over the addresses of the three members, so one loop can both create each object
        // and store it in its member.
        for (auto* slot : {&adsControl, &menu, &intro}) {
            const char* name = slot == &adsControl ? "AdsControl"
                               : slot == &menu     ? "MENU"
                                                   : "FAID_INTRO";
            *slot = &world.CreateObject(name);
            (*slot)->AddComponent<testkit::Probe>();
            (*slot)->SetActive(gatedStartOn);
        }
        prompt = &world.CreateObject("Prompt");
        // Kept off while the gate's fields are filled, so that ADS_OK first runs with all three
        // set.
        prompt->SetActive(false);
        gate = &prompt->AddComponent<ADS_OK>();
        gate->AdsControl = adsControl;
        gate->MENU = menu;
        gate->FAID_INTRO = intro;
        // Building the objects may already have left lines in the journal; clearing it here leaves
        // only what the gate causes.
        testkit::Probe::Journal().clear();
        prompt->SetActive(true);  // the scene loads with the prompt active
    }
    // One digit each for the prompt, AdsControl, MENU and FAID_INTRO: "1000" is the prompt alone,
    // "0111" the menu with the prompt gone.
    std::string Shown() const {
        std::string s;
        for (auto* o : {prompt, adsControl, menu, intro}) s += o->activeSelf() ? '1' : '0';
        return s;
    }
    engine::GameObject *prompt = nullptr, *adsControl = nullptr, *menu = nullptr, *intro = nullptr;
    ADS_OK* gate = nullptr;
};

class ConsentTest : public ::testing::Test {
  protected:
    // Writes through prefs of its own, so call it before the Start that should find the value.
    void StoreAnswered(int value) {
        engine::Prefs prefs(store);
        prefs.SetInt("saved_total", value);
        prefs.Save();
    }
    std::shared_ptr<engine::MemoryPrefsBackend> store =
        std::make_shared<engine::MemoryPrefsBackend>();
};

// The gate compares with exactly 1. Any other value, such as 2 or -1, brings the prompt up just as
// a missing key does.
TEST_F(ConsentTest, OnlyAStoredOneCountsAsAnswered) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        const char* shown;  // prompt, AdsControl, MENU, FAID_INTRO
    };
    const Case cases[] = {
        {"first start", false, 0, "1000"}, {"zero", true, 0, "1000"},     {"two", true, 2, "1000"},
        {"negative", true, -1, "1000"},    {"answered", true, 1, "0111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<engine::MemoryPrefsBackend>();
        if (c.stored) StoreAnswered(c.value);
        Start app(store);
        MenuScene scene(app.world);
        // The gated objects were on before the prompt ran, so "1000" also shows that the gate
        // switches them off.
        EXPECT_EQ(scene.Shown(), c.shown);
        // FirstAdsOk keeps the number as stored, even one that does not count as an answer; a
        // missing key reads 0.
        EXPECT_EQ(scene.gate->FirstAdsOk, c.stored ? c.value : 0);
    }
}

TEST_F(ConsentTest, AnsweredGateSwitchesOnTheControlsThenTheMenuThenTheIntro) {
    StoreAnswered(1);
    Start app(store);
    // The gated objects start off here, because switching on an object that is already on would
    // leave no Enable line to check.
    MenuScene scene(app.world, false);
    const std::vector<std::string> expected = {"AdsControl.p:Enable", "MENU.p:Enable",
                                               "FAID_INTRO.p:Enable"};
    std::vector<std::string> enables;
    // Other probe events are dropped and the order is kept, so the comparison checks the sequence
    // as well as the set.
    for (const auto& line : testkit::Probe::Journal())
        if (line.find(":Enable") != std::string::npos) enables.push_back(line);
    EXPECT_EQ(enables, expected);
}

TEST_F(ConsentTest, AcceptingStoresTheAnswerAndARestartSkipsThePrompt) {
    {
        // The block ends the first world before the restart, so the answer can only come back
        // through the store.
        Start app(store);
        MenuScene scene(app.world);
        scene.gate->AdsConfirmation();
        EXPECT_EQ(scene.Shown(), "0111");
        // Two keys are written: saved_total is the one the gate reads at the next start, ads_ok
        // records the answer itself.
        EXPECT_EQ(store->Saved().at("saved_total"), engine::PrefValue(1));
        EXPECT_EQ(store->Saved().at("ads_ok"), engine::PrefValue(1));
    }
    Start restart(store);
    MenuScene scene(restart.world);
    EXPECT_EQ(scene.Shown(), "0111");
}

// Both answers save 1 in saved_total, so neither brings the prompt back; only ads_ok tells them
// apart, with 1 for accept and 2 for decline.
TEST_F(ConsentTest, EitherAnswerOfTheTwoButtonPromptIsStoredAndSwitchesTheControlsOn) {
    struct Case {
        const char* name;
        void (AcceptAds::*answer)();
        int stored;
    };
    const Case cases[] = {{"accept", &AcceptAds::AdsConfirmation, 1},
                          {"decline", &AcceptAds::NoAdsConfirmation, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = std::make_shared<engine::MemoryPrefsBackend>();
        // The first round answers the prompt. The second calls nothing, so there the gate must
        // close the prompt and switch the controls on from the store alone.
        for (int start = 0; start < 2; ++start) {
            Start app(store);
            engine::GameObject& controls = app.world.CreateObject("AdsControl");
            engine::GameObject& prompt = app.world.CreateObject("Prompt");
            prompt.SetActive(false);
            auto& gate = prompt.AddComponent<AcceptAds>();
            gate.AdsControl = &controls;
            prompt.SetActive(true);
            if (start == 0) {
                // Until there is an answer the prompt stays up and the controls are held off.
                EXPECT_TRUE(prompt.activeSelf());
                EXPECT_FALSE(controls.activeSelf());
                (gate.*c.answer)();
                EXPECT_EQ(store->Saved().at("ads_ok"), engine::PrefValue(c.stored));
                EXPECT_EQ(store->Saved().at("saved_total"), engine::PrefValue(1));
            }
            EXPECT_FALSE(prompt.activeSelf()) << "start " << start;
            EXPECT_TRUE(controls.activeSelf()) << "start " << start;
        }
    }
}

struct Indicator {
    explicit Indicator(engine::World& world) {
        green = &world.CreateObject("Green");
        reed = &world.CreateObject("Reed");
        // Reed and the ad manager both start off, a state that matches neither "010" nor "101", so
        // a component that did nothing would fail the tests.
        reed->SetActive(false);
        manager = &world.CreateObject("AdManager");
        manager->SetActive(false);
        engine::GameObject& o = world.CreateObject("Connexion");
        auto& c = o.AddComponent<ConnexionControl>();
        c.Green = green;
        c.Reed = reed;
        c.AdManager = manager;
    }
    std::string Shown() const {
        std::string s;
        for (auto* o : {green, reed, manager}) s += o->activeSelf() ? '1' : '0';
        return s;
    }
    engine::GameObject *green, *reed, *manager;
};

TEST(ConnexionControlTest, EitherKindOfReachabilityCountsAsOnline) {
    struct Case {
        engine::Reachability reach;
        const char* shown;  // Green, Reed, AdManager
    };
    const Case cases[] = {{engine::Reachability::NotReachable, "010"},
                          {engine::Reachability::CarrierData, "101"},
                          {engine::Reachability::LocalNetwork, "101"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reach));
        Start app(std::make_shared<engine::MemoryPrefsBackend>());
        // Set before the indicator is built, so the component finds this state whenever it first
        // looks.
        app.services->reachability = c.reach;
        Indicator indicator(app.world);
        app.Step();
        EXPECT_EQ(indicator.Shown(), c.shown);
    }
}

TEST(ConnexionControlTest, StartingOfflineStaysRedAndMakesNoAdCallsForTheWholeScene) {
    Start app(std::make_shared<engine::MemoryPrefsBackend>());
    app.services->reachability = engine::Reachability::NotReachable;
    Indicator indicator(app.world);
    adskit::AdManagerScene ads(app.world);
    // The ad manager hangs below the object that stays off while offline. An object under an
    // inactive parent does not run, which is what holds back its ad calls.
    ads.manager->Owner()->SetParent(indicator.manager);
    app.Step();
    // The connection is judged at the start and not again: 5 seconds, or 250 frames, after it
    // returns, the indicator is still red.
    app.services->reachability = engine::Reachability::LocalNetwork;  // back online
    app.StepSeconds(5);
    EXPECT_EQ(indicator.Shown(), "010");
    // The list covers calls of all kinds, so not even the SDK's initialization took place.
    EXPECT_TRUE(app.network->Calls().empty());
}

TEST(ConnexionControlTest, EmptyIndicatorsAreSkipped) {
    Start app(std::make_shared<engine::MemoryPrefsBackend>());
    // The log is shared by the whole process, so lines from earlier tests have to go before
    // counting.
    engine::Log::Clear();
    // Green, Reed and AdManager are all left empty; the component has to get through its check
    // without logging an error.
    app.world.CreateObject("Connexion").AddComponent<ConnexionControl>();
    app.Step();
    EXPECT_EQ(engine::Log::Count("error: "), 0);
}

}  // namespace
