// The ad SDK: what it lets reach a network, when handlers run, and what a
// destroyed ad still does.
#include <gtest/gtest.h>

#include "engine/callback_queue.h"
#include "engine/log.h"
#include "tests/ads/ads_kit.h"

namespace {

using adskit::Start;
using platform::AdCall;

class SdkTest : public ::testing::Test {
  protected:
    // The log is shared by the whole process, so entries left by earlier tests would add to the
    // count of refused requests.
    SdkTest() { engine::Log::Clear(); }
    Start app{std::make_shared<engine::MemoryPrefsBackend>()};
    engine::AdSdk& sdk() { return app.world.ads(); }
};

TEST_F(SdkTest, ARequestWithoutEveryChildSafetyFlagNeverReachesTheNetwork) {
    struct Case {
        const char* name;
        void (*spoil)(engine::AdRequest&);
    };
    const Case cases[] = {
        {"not child-directed", [](engine::AdRequest& r) { r.childDirected = false; }},
        {"over the age of consent", [](engine::AdRequest& r) { r.underAgeOfConsent = false; }},
        {"personalised", [](engine::AdRequest& r) { r.nonPersonalized = false; }},
        {"rated PG",
         [](engine::AdRequest& r) {
             r.maxContentRating = engine::ContentRating::ParentalGuidance;
         }},
        {"rated mature",
         [](engine::AdRequest& r) { r.maxContentRating = engine::ContentRating::Mature; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AdRequest request;
        // A default request is accepted, as the loads in the other tests show, so each case breaks
        // exactly one flag and the refusal can only come from that.
        c.spoil(request);
        auto banner = sdk().CreateBanner("unit", engine::BannerSize::SmartBanner,
                                         engine::BannerPosition::Bottom);
        std::vector<engine::AdErrorCode> bannerErrors, interErrors;
        // The handlers hold references to this iteration's vectors. The step below runs them
        // before the vectors go out of scope.
        banner->onLoadFailed = [&](const engine::AdError& e) { bannerErrors.push_back(e.code); };
        banner->Load(request);
        sdk().LoadInterstitial(
            "unit", request,
            [&](std::shared_ptr<engine::InterstitialAd> ad, const engine::AdError* e) {
                EXPECT_FALSE(ad);
                if (e) interErrors.push_back(e->code);
            });
        app.Step();
        EXPECT_EQ(bannerErrors,
                  std::vector<engine::AdErrorCode>{engine::AdErrorCode::RequestRefused});
        EXPECT_EQ(interErrors,
                  std::vector<engine::AdErrorCode>{engine::AdErrorCode::RequestRefused});
    }
    EXPECT_EQ(app.network->Count(AdCall::LoadBanner), 0);
    EXPECT_EQ(app.network->Count(AdCall::LoadInterstitial), 0);
    // Each case is refused twice, once for the banner and once for the interstitial: 2 * 5 = 10
    // entries.
    EXPECT_EQ(engine::Log::Count("ad request not sent"), 2 * static_cast<int>(std::size(cases)));
}

TEST_F(SdkTest, AnEmptyUnitIdIsRefusedWithAClearError) {
    auto banner =
        sdk().CreateBanner("", engine::BannerSize::SmartBanner, engine::BannerPosition::Bottom);
    std::string message;
    banner->onLoadFailed = [&](const engine::AdError& e) { message = engine::Describe(e); };
    // The empty braces give a default request, so the unit id is the only thing wrong. The refusal
    // is delivered by the queue like a network answer, hence the step before the check.
    banner->Load({});
    app.Step();
    EXPECT_EQ(message, "invalid request (1): no ad unit id");
    EXPECT_EQ(app.network->Count(AdCall::LoadBanner), 0);
}

TEST_F(SdkTest, HandlersRunInTheFramesQueueStepNeverInsideTheCall) {
    // The network answers before Load and Initialize even return, which is the hardest case for
    // the queue: both counts must still be 0 until the step.
    app.network->banner.on = platform::AnswerOn::Call;
    app.network->initialize.on = platform::AnswerOn::Call;
    int loaded = 0, initialised = 0;
    sdk().Initialize([&] { ++initialised; });
    auto banner =
        sdk().CreateBanner("unit", engine::BannerSize::SmartBanner, engine::BannerPosition::Bottom);
    banner->onLoaded = [&] {
        EXPECT_TRUE(app.world.callbacks().OnOwnerThread());
        ++loaded;
    };
    banner->Load({});
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(initialised, 0);
    app.Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(banner->IsLoaded());

    // A second initialise answers without starting the network again.
    sdk().Initialize([&] { ++initialised; });
    app.Step();
    EXPECT_EQ(initialised, 2);
    EXPECT_EQ(app.network->Count(AdCall::Initialize), 1);
}

TEST_F(SdkTest, ADestroyedBannerRaisesNothingMore) {
    // The answer is due three frames on, so it is still outstanding when the banner is destroyed;
    // five steps carry the test past it.
    app.network->banner.latencyFrames = 3;
    auto banner =
        sdk().CreateBanner("unit", engine::BannerSize::SmartBanner, engine::BannerPosition::Bottom);
    int events = 0;
    banner->onLoaded = [&] { ++events; };
    banner->onLoadFailed = [&](const engine::AdError&) { ++events; };
    banner->Load({});
    banner->Destroy();
    app.Step(5);
    // A late failure for the same id is raised by hand as well, and the SDK must drop it because
    // the banner is gone. Show after Destroy must not reach the network either.
    app.network->Sink().BannerFailed(banner->Id(), {});
    app.Step();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(app.network->Count(AdCall::DestroyBanner), 1);
    banner->Show();
    EXPECT_EQ(app.network->Count(AdCall::ShowBanner), 0);
}

TEST_F(SdkTest, ADestroyedInterstitialCannotShowAndRaisesNothingMore) {
    std::shared_ptr<engine::InterstitialAd> ad;
    sdk().LoadInterstitial("unit", {},
                           [&](std::shared_ptr<engine::InterstitialAd> a, const engine::AdError*) {
                               ad = std::move(a);
                           });
    app.Step();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShow());
    int events = 0;
    ad->onOpened = [&] { ++events; };
    ad->onClosed = [&] { ++events; };
    ad->Destroy();
    EXPECT_FALSE(ad->CanShow());
    ad->Show();
    // These events for the old id act as a network that answers late. Neither may reach the
    // handlers, which are still set on the object the test holds.
    app.network->Sink().Opened(ad->Id());
    app.network->Sink().Closed(ad->Id());
    app.Step();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), 0);
}

TEST_F(SdkTest, AnInterstitialShowsOnceAndAnAdNobodyHoldsIsReleased) {
    std::shared_ptr<engine::InterstitialAd> ad;
    sdk().LoadInterstitial("unit", {},
                           [&](std::shared_ptr<engine::InterstitialAd> a, const engine::AdError*) {
                               ad = std::move(a);
                           });
    app.Step();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->onOpened = [&] { events.push_back("opened"); };
    ad->onClosed = [&] { events.push_back("closed"); };
    ad->Show();
    EXPECT_FALSE(ad->CanShow());
    // The first Show uses the ad up at once, before any event has come back, so this second call
    // must add nothing to the network's count.
    ad->Show();
    app.Step();
    app.network->CloseInterstitial();
    app.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_EQ(app.network->Count(AdCall::ShowInterstitial), 1);
    // The load handler moved the pointer out, so this is the last reference. Dropping it must
    // release the ad at the network at once, with no step in between.
    ad.reset();
    EXPECT_EQ(app.network->Count(AdCall::DestroyInterstitial), 1);
}

TEST(SdkWithoutNetworkTest, LoadsFailWithNoFill) {
    // No network is set here, yet ads() still gives an SDK to call. The load answers with an error
    // in the next step instead of staying silent.
    engine::World world;
    std::string error;
    auto banner = world.ads().CreateBanner("unit", engine::BannerSize::SmartBanner,
                                           engine::BannerPosition::Bottom);
    banner->onLoadFailed = [&](const engine::AdError& e) { error = engine::Describe(e); };
    banner->Load({});
    world.Step(0.02f);
    EXPECT_EQ(error, "no fill (3): no ad network");
}

TEST(SmartBannerTest, HeightFollowsTheScreensHeight) {
    // The cases stand on both sides of each change: 400 is the last height with 32 and 401 the
    // first with 50, then 720 is the last with 50 and 721 the first with 90.
    const std::pair<int, int> cases[] = {{320, 32}, {400, 32}, {401, 50},
                                         {720, 50}, {721, 90}, {1600, 90}};
    for (auto [screen, banner] : cases)
        EXPECT_EQ(engine::SmartBannerHeight(screen), banner) << screen;
}

}  // namespace
