// The ad manager: the interstitial's frequency over starts, its sounds and
// fade panels, and what it does when the network keeps failing.
#include <gtest/gtest.h>

#include "ads/ad_keys.h"
#include "tests/ads/ads_kit.h"

namespace {

using adskit::AdManagerScene;
using adskit::Start;
using platform::AdCall;

class AdManagerTest : public ::testing::Test {
  protected:
    // Stands for the device's saved preferences: a test can run several starts on it, and the
    // saved counter is what passes from one to the next.
    std::shared_ptr<engine::MemoryPrefsBackend> store =
        std::make_shared<engine::MemoryPrefsBackend>();
};

struct StartCase {
    int storedAfterStart;
    const char* panel;  // after one DisplayInterstitial
    bool shown;
};

// Each start adds one to the saved counter and 3 makes the ad due. Showing it saves 0, so the
// fourth start counts 1 again and the sixth reaches 3.
TEST_F(AdManagerTest, SixStartsShowTheInterstitialOnTheThirdAndTheSixth) {
    const StartCase cases[] = {
        {1, "Faid_Panel_NORMAL", false},  {2, "Faid_Panel_NORMAL", false},
        {3, "Faid_Panel_ads_clon", true}, {1, "Faid_Panel_NORMAL", false},
        {2, "Faid_Panel_NORMAL", false},  {3, "Faid_Panel_ads_clon", true},
    };
    int start = 0;
    for (const StartCase& c : cases) {
        SCOPED_TRACE("start " + std::to_string(++start));
        Start app(store);
        AdManagerScene scene(app.world);
        // -1 stands for "nothing saved", so a callback that never ran or a missing key cannot pass
        // for the expected 0.
        int storedWhenShown = -1;
        // Looks into the backend rather than the world's prefs, so it sees the value that would
        // survive if the app were killed while the ad is open.
        app.network->onShowInterstitial = [&](engine::AdId) {
            storedWhenShown = store->Saved().count(ads::kCounterKey)
                                  ? std::get<int>(store->Saved().at(ads::kCounterKey))
                                  : -1;
        };
        app.Step(3);  // first run, then the interstitial's answer
        EXPECT_EQ(app.Stored(ads::kCounterKey), c.storedAfterStart);
        // The ad is loaded on every start, due or not, so on the starts without an ad it is the
        // counter that holds it back.
        ASSERT_TRUE(scene.manager->interstitialAd);

        scene.manager->DisplayInterstitial();
        EXPECT_EQ(scene.ActivePanels(), c.panel);
        EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), c.shown ? 1 : 0);
        if (!c.shown) continue;
        EXPECT_EQ(storedWhenShown, 0) << "0 is saved before the ad opens";
        app.Step();
        EXPECT_EQ(scene.manager->newpubCounter, 0);
        ASSERT_TRUE(app.network->CloseInterstitial());
        app.Step();
        // Closing leaves the 0 in place; the next round's start turns it into 1.
        EXPECT_EQ(app.Stored(ads::kCounterKey), 0);
    }
}

// Covers both reasons for having no ad to show: it is due but not ready, or it is not due yet.
// Either way the player gets the normal fade.
TEST_F(AdManagerTest, ANotReadyInterstitialTakesTheNormalFadeAndKeepsTheCounter) {
    struct Case {
        const char* name;
        int stored;
        bool interstitialFills;
        int latencyFrames;
    };
    // stored is the value before the start, which adds one: 2 becomes 3, -1 becomes 0 and 0
    // becomes 1. A latency of 1000 frames is 20 seconds, far beyond the three frames stepped
    // below.
    const Case cases[] = {
        {"still loading at 3", 2, true, 1000},
        {"load failed at 3", 2, false, 0},
        {"none held at 0", -1, true, 1000},
        {"none held at 1", 0, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that no counter leaks in from the case before.
        store = std::make_shared<engine::MemoryPrefsBackend>();
        {
            engine::Prefs prefs(store);
            prefs.SetInt(ads::kCounterKey, c.stored);
            prefs.Save();
        }
        Start app(store);
        // The network's answers have to be set before the first step, because that is when the
        // load is requested.
        app.network->interstitial.fill = c.interstitialFills;
        app.network->interstitial.latencyFrames = c.latencyFrames;
        AdManagerScene scene(app.world);
        app.Step(3);
        // Muted by hand, so that finding them unmuted below proves the normal path switches the
        // sound back on.
        for (auto* s : scene.sources) s->SetMute(true);
        const int storedBefore = app.Stored(ads::kCounterKey);

        scene.manager->DisplayInterstitial();
        EXPECT_EQ(scene.ActivePanels(), "Faid_Panel_NORMAL");
        for (auto* s : scene.sources) EXPECT_FALSE(s->mute());
        // A due ad is put off, not lost: the counter stays at 3, and a start that finds 3 can
        // still show the ad.
        EXPECT_EQ(app.Stored(ads::kCounterKey), storedBefore);
        EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), 0);
    }
}

TEST_F(AdManagerTest, ClosingTheAdBringsTheFadeAndTheScenesSoundsBackButNotTheMutedOnes) {
    {
        engine::Prefs prefs(store);
        // Makes the ad due on this very start, without playing through the starts that lead up to
        // it.
        prefs.SetInt(ads::kCounterKey, 3);
        prefs.Save();
    }
    Start app(store);
    AdManagerScene scene(app.world);
    app.Step(3);
    scene.manager->DisplayInterstitial();
    // Both groups go silent while the ad is open; only the first one gets its sound back on
    // closing.
    for (auto* s : scene.sources) EXPECT_TRUE(s->mute());
    for (auto* s : scene.audioS) EXPECT_TRUE(s->mute());
    EXPECT_FALSE(scene.faidPanel->activeSelf());

    app.Step();
    // The close is reported from a worker thread. Waiting for it before the step means the step
    // finds it already delivered, so the result does not depend on timing.
    ASSERT_TRUE(app.network->CloseInterstitial(platform::AnswerOn::Worker));
    app.network->WaitForWorker();
    app.Step();
    EXPECT_TRUE(scene.faidPanel->activeSelf());
    for (auto* s : scene.sources) EXPECT_FALSE(s->mute());
    for (auto* s : scene.audioS) EXPECT_TRUE(s->mute()) << "never unmuted by the ad manager";
    EXPECT_EQ(app.Stored(ads::kCounterKey), 0);
    EXPECT_EQ(app.network->Count(AdCall::DestroyInterstitial), 1);

    // The field keeps the spent ad: no second ad in this scene, and no new load.
    ASSERT_TRUE(scene.manager->interstitialAd);
    EXPECT_FALSE(scene.manager->interstitialAd->CanShow());
    // Switched off by hand, so that seeing it on again can only come from the second
    // DisplayInterstitial.
    scene.faidNormal->SetActive(false);
    scene.manager->DisplayInterstitial();
    EXPECT_TRUE(scene.faidNormal->activeSelf());
    EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), 1);
    EXPECT_EQ(app.network->Count(AdCall::LoadInterstitial), 1);
}

// The ad is due at exactly 3, not at 3 or more, so a store holding 7 stays without interstitials
// however often the app starts.
TEST_F(AdManagerTest, AStoredCounterAboveThreeIsNeverChangedAndNeverShowsAnAd) {
    {
        engine::Prefs prefs(store);
        prefs.SetInt(ads::kCounterKey, 7);
        prefs.Save();
    }
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Taken before the world is built, so a save during the start counts too. Comparing saves
        // also catches a rewrite of the same 7, which the value check alone would miss.
        const int savesBefore = store->SaveCount();
        Start app(store);
        AdManagerScene scene(app.world);
        app.Step(3);
        scene.manager->DisplayInterstitial();
        EXPECT_EQ(scene.ActivePanels(), "Faid_Panel_NORMAL");
        EXPECT_EQ(app.Stored(ads::kCounterKey), 7);
        EXPECT_EQ(store->SaveCount(), savesBefore) << "a capped counter is not written";
        EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), 0);
    }
}

TEST_F(AdManagerTest, FirstRunKeepsTheScreenAwakeAndAsksForTheBuildsUnitsWithSafeRequests) {
    Start app(store);
    AdManagerScene scene(app.world);
    // One frame is enough for the first run to initialize the SDK and request both ads; their
    // answers come later.
    app.Step();
    EXPECT_TRUE(app.services->keepAwake);
    EXPECT_EQ(app.network->Count(AdCall::Initialize), 1);
    auto banners = app.network->CallsOf(AdCall::LoadBanner);
    auto inters = app.network->CallsOf(AdCall::LoadInterstitial);
    ASSERT_EQ(banners.size(), 1u);
    ASSERT_EQ(inters.size(), 1u);
    EXPECT_EQ(banners[0].unitId, adskit::kBannerUnit);
    EXPECT_EQ(banners[0].banner.size, engine::BannerSize::SmartBanner);
    EXPECT_EQ(banners[0].banner.position, engine::BannerPosition::Bottom);
    EXPECT_EQ(inters[0].unitId, adskit::kInterstitialUnit);
    EXPECT_TRUE(engine::IsChildSafe(banners[0].request));
    EXPECT_TRUE(engine::IsChildSafe(inters[0].request));

    // The banner's answer arrives in this frame and the banner is shown without a further call
    // from the scene.
    app.Step();
    auto shown = app.network->CallsOf(AdCall::ShowBanner);
    ASSERT_EQ(shown.size(), 1u);
    // Matching ids prove that the banner shown is the one that was loaded, not a second one.
    EXPECT_EQ(shown[0].id, banners[0].id);
}

// Times of the loads of one kind, in engine seconds.
std::vector<double> LoadTimes(const platform::ScriptedAdNetwork& network, AdCall call) {
    std::vector<double> times;
    for (const auto& c : network.CallsOf(call)) times.push_back(c.time);
    return times;
}

TEST_F(AdManagerTest, ANetworkThatAlwaysFailsIsRetriedWithAPauseThatDoublesUpToAMinute) {
    // A failure reported inside the load call reaches the manager before that call has returned;
    // one reported on update comes a frame later. The pauses must be the same for both.
    const platform::AnswerOn modes[] = {platform::AnswerOn::Call, platform::AnswerOn::Update};
    for (auto mode : modes) {
        SCOPED_TRACE(mode == platform::AnswerOn::Call ? "failing inside the call"
                                                      : "failing a frame later");
        Start app(store);
        app.network->banner.fill = false;
        app.network->banner.on = mode;
        app.network->interstitial.fill = false;
        app.network->interstitial.on = mode;
        AdManagerScene scene(app.world);
        // The ten gaps below add up to 63 + 4 * 60 = 303 seconds, so eight minutes leave room for
        // all of them and a few more.
        app.StepSeconds(8 * 60);

        // Doubling 32 would give 64, which the limit cuts to 60.
        const double expectedGaps[] = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60};
        for (AdCall call : {AdCall::LoadBanner, AdCall::LoadInterstitial}) {
            const auto times = LoadTimes(*app.network, call);
            // Ten gaps need eleven loads, since the last comparison reads times[10].
            ASSERT_GT(times.size(), std::size(expectedGaps));
            // Loads can only happen on a frame, so a gap may be off by a frame or two; the
            // tolerance is 2.5 * 0.02 = 0.05 seconds.
            for (size_t i = 0; i < std::size(expectedGaps); ++i)
                EXPECT_NEAR(times[i + 1] - times[i], expectedGaps[i], 2.5 * adskit::kStep)
                    << "gap " << i;
            // Never more than a handful a minute, and never given up.
            for (size_t i = 0; i < times.size(); ++i) {
                // Counts the loads in the 60 seconds from load i. The first window is the fullest:
                // 0, 1, 3, 7, 15 and 31 fall inside and 63 does not, which makes six.
                int inMinute = 0;
                for (size_t j = i; j < times.size() && times[j] < times[i] + 60; ++j) ++inMinute;
                EXPECT_LE(inMinute, 7);
            }
            // With pauses of at most 60 seconds, the last load must lie within a minute of the
            // end; the extra second is slack.
            EXPECT_GT(times.back(), app.world.time().time - 61);
        }
        // Each failed banner is destroyed before the next is made.
        EXPECT_EQ(app.network->Count(AdCall::DestroyBanner) + 1,
                  app.network->Count(AdCall::LoadBanner));
    }
}

TEST_F(AdManagerTest, ASuccessfulBannerLoadStartsTheNextRetryPauseFromOneSecond) {
    Start app(store);
    app.network->banner.fill = false;
    // 100000 frames are 2000 seconds, so the interstitial gives no answer during the test and only
    // the banner is retried.
    app.network->interstitial.latencyFrames = 100000;
    AdManagerScene scene(app.world);
    app.StepSeconds(3.5);  // loads at 0, 1, 3
    ASSERT_EQ(app.network->Count(AdCall::LoadBanner), 3);
    app.network->banner.fill = true;
    // The fourth load is due at 3 + 4 = 7 seconds, and this runs to about 7.6.
    app.StepSeconds(4.1);  // the pause has grown to 4 s: the fourth load fills
    ASSERT_EQ(app.network->Count(AdCall::LoadBanner), 4);
    ASSERT_EQ(app.network->Count(AdCall::ShowBanner), 1);

    // The shown banner later fails a refresh.
    app.network->banner.fill = false;
    // The failure must carry the id of the banner on screen, as a real refresh error would.
    const engine::AdId current = scene.manager->_bannerView->Id();
    app.network->Sink().BannerFailed(current, {engine::AdErrorCode::NetworkError, "offline"});
    app.Step();
    const double failedAt = app.world.time().time;
    // Long enough for a pause of 1 second but far too short for 8, the next doubling after 4. A
    // fifth load therefore proves the reset.
    app.StepSeconds(1.1);
    const auto times = LoadTimes(*app.network, AdCall::LoadBanner);
    ASSERT_EQ(times.size(), 5u);
    EXPECT_NEAR(times.back() - failedAt, 1.0, 2.5 * adskit::kStep);
}

}  // namespace
