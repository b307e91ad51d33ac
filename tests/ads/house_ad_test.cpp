// The house network's drawn ads through the ad scripts: the banner at the
// bottom above the scene, the full-screen card with its delayed close button,
// and the "more" buttons that only hand the link to the app services.
// With KIDS_AD_SCREENS set to a folder, the frames are also saved there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/ad_keys.h"
#include "ads/new_ad_banners.h"
#include "engine/frame_steps.h"
#include "engine/render/render.h"
#include "engine/ui/parental_gate.h"
#include "engine/ui/ui.h"
#include "platform/ads/house_ad_network.h"
#include "platform/ads/house_creatives.h"
#include "platform/sdl/baked_font.h"
#include "platform/sdl/png_write.h"
#include "platform/sdl/sdl_video.h"
#include "tests/ads/ads_kit.h"

namespace {

constexpr const char* kLink = "https://example.org/more-lessons";

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}
Pixel ToPixel(engine::Color c) {
    auto v = [](float f) { return static_cast<int>(f * 255 + 0.5f); };
    return {v(c.r), v(c.g), v(c.b)};
}
// The object must have a rectangle. worldRect is read as it stands, so the tests step a frame
// before asking for a tap position.
engine::Vec2 Centre(const engine::GameObject& o) {
    const engine::Rect r = o.TryRect()->worldRect;
    return {r.x + r.width / 2, r.y + r.height / 2};
}

class HouseAdTest : public ::testing::Test {
  protected:
    HouseAdTest() {
        std::string error;
        // The default font is shared by the whole process, so one set by an earlier test is kept
        // and the baked one is used only when there is none.
        if (!engine::DefaultFont()) platform::UseBakedDefaultFont(error);
        engine::InstallFrameSteps(app.world);
        house =
            std::make_shared<platform::HouseAdNetwork>(app.world, platform::HouseAdOptions{kLink});
        auto sdk = std::make_shared<engine::AdSdk>(app.world.sharedCallbacks(), house);
        sdk->SetUnits({adskit::kBannerUnit, adskit::kInterstitialUnit});
        app.world.SetAds(sdk);
        // The scene: a full-screen canvas of its own colour with a button in
        // the top-right corner, where the ad's close button will be.
        engine::GameObject& canvas = app.world.CreateObject("SceneCanvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& back = app.world.CreateObject("Back", &canvas);
        back.rect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        back.AddComponent<engine::Image>().color = kScene;
        engine::GameObject& corner = app.world.CreateObject("Corner", &canvas);
        // Anchored to the top-right corner, 120 by 120. It has the scene's own colour, so a pixel
        // read there still gives kScene.
        corner.rect() = {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {120, 120}};
        corner.AddComponent<engine::Image>().color = kScene;
        corner.AddComponent<engine::Button>().AddListener([this] { ++sceneClicks; });
    }
    void Resize(int w, int h) { app.world.SetScreenSize(w, h); }
    // Press and release get a frame each, so the input is seen as two separate changes. A tap
    // therefore also moves the clock on, which timed tests must allow for.
    void Tap(engine::Vec2 p) {
        app.world.input().PointerDown(p);
        app.Step();
        app.world.input().PointerUp(p);
        app.Step();
    }
    // The frame as drawn now, offscreen; saved when asked for.
    Pixel At(int x, int y, const char* saveAs = nullptr) {
        platform::SdlVideo video;
        platform::SdlVideoOptions options;
        options.offscreen = true;
        options.width = app.world.ScreenWidth();
        options.height = app.world.ScreenHeight();
        std::string error;
        EXPECT_TRUE(video.Init(options, error)) << error;
        engine::DrawList list;
        engine::BuildDrawList(app.world, list);
        video.Render(list);
        video.Present();
        int w = 0, h = 0;
        const auto rgba = video.ReadPixels(w, h);
        if (const char* dir = std::getenv("KIDS_AD_SCREENS"); dir && saveAs) {
            EXPECT_TRUE(platform::WritePng(std::string(dir) + "/" + saveAs, w, h, rgba, error))
                << error;
        }
        // Callers count y upwards from the bottom, while the picture's rows run from the top.
        // At(5, 2) in an 800 by 600 picture reads row 597, at offset (597 * 800 + 5) * 4 =
        // 1910420. x and y must lie inside the picture.
        const size_t at = (static_cast<size_t>(h - 1 - y) * w + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }

    static constexpr engine::Color kScene{0.2f, 0.3f, 0.9f, 1};
    adskit::Start app{std::make_shared<engine::MemoryPrefsBackend>()};
    std::shared_ptr<platform::HouseAdNetwork> house;
    int sceneClicks = 0;
};

TEST_F(HouseAdTest, TheBannerLiesAtTheBottomInSmartBannerHeightAboveTheScene) {
    app.world.CreateObject("Ads").AddComponent<NewAdBanners>();
    // One screen for each banner height: 320 gives 32, 600 gives 50 and 1000 gives 90.
    const std::pair<int, int> screens[] = {{480, 320}, {800, 600}, {1280, 1000}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Resize(w, h);
        app.Step(3);
        ASSERT_TRUE(house->BannerView());
        const engine::Rect r = house->BannerView()->TryRect()->worldRect;
        EXPECT_FLOAT_EQ(r.y, 0);
        EXPECT_FLOAT_EQ(r.width, static_cast<float>(w));
        EXPECT_FLOAT_EQ(r.height, static_cast<float>(engine::SmartBannerHeight(h)));
    }
    // The scene's canvas came first; the banner covers it because its layer
    // draws above every canvas.
    Resize(800, 600);
    app.Step(3);
    // The colour expected is that of creative 0, so the checks below hold only while that one is
    // on show.
    const Pixel banner = ToPixel(platform::HouseBanner(0).background);
    // The banner is 50 high at this size: y = 49 is still inside it and y = 51 is already the
    // scene.
    EXPECT_EQ(At(5, 2, "house_banner.png"), banner);
    EXPECT_EQ(At(5, 49), banner);
    EXPECT_EQ(At(5, 51), ToPixel(kScene));
}

TEST_F(HouseAdTest, MoreOnlyHandsTheConfiguredLinkToTheAppServices) {
    app.world.CreateObject("Ads").AddComponent<NewAdBanners>();
    app.Step(3);
    engine::GameObject* more = house->BannerView()->FindChild("More");
    ASSERT_TRUE(more);
    EXPECT_TRUE(app.services->lastOpenedUrl.empty());
    Tap(Centre(*more));
    // The link leads out of the app, so the parental gate asks first.
    EXPECT_TRUE(app.services->lastOpenedUrl.empty());
    engine::ParentalGate* gate = engine::ParentalGate::Find(app.world);
    ASSERT_NE(gate, nullptr);
    // The answer goes in as two digits, tens first: 42 is pressed as 4 then 2, and 7 as 0 then 7.
    // The second digit completes it with no further press, and the question must stay the same
    // between the two.
    gate->PressDigit(gate->question().answer / 10);
    gate->PressDigit(gate->question().answer % 10);
    EXPECT_EQ(app.services->lastOpenedUrl, kLink);
}

TEST_F(HouseAdTest, TheCardsCloseButtonIgnoresTapsForFiveSecondsThenClosesIt) {
    // Stored before the scene is built, so its scripts cannot start from another value. Closing
    // the card must bring it back to 0.
    app.world.prefs().SetInt(ads::kCounterKey, 3);
    adskit::AdManagerScene scene(app.world);
    app.Step(3);
    scene.manager->DisplayInterstitial();
    app.Step();
    const double shownAt = app.world.time().time;
    ASSERT_TRUE(house->InterstitialView() && house->InterstitialView()->activeSelf());
    const engine::Vec2 corner = Centre(*house->Countdown());
    EXPECT_EQ(At(app.world.ScreenWidth() / 2, app.world.ScreenHeight() / 2),
              ToPixel(platform::HouseInterstitial().background));

    std::string countdown;
    for (int second = 0; second < 5; ++second) {
        SCOPED_TRACE("second " + std::to_string(second));
        // Aims at the middle of each second, away from the moments when the digit changes. The
        // wait is worked out from the current clock because the taps use up frames too. At second
        // 2, 2.5 seconds are left and the text is 3.
        app.StepSeconds(shownAt + second + 0.5 - app.world.time().time);
        countdown += house->Countdown()->GetComponent<engine::Text>()->text;
        if (second == 2) At(0, 0, "house_interstitial.png");
        EXPECT_FALSE(house->CloseButton()->activeSelf());
        // The scene's corner button lies under this spot, so a tap let through the card would
        // raise sceneClicks.
        Tap(corner);
        EXPECT_TRUE(house->InterstitialView()->activeSelf());
        EXPECT_FALSE(scene.faidPanel->activeSelf());
    }
    EXPECT_EQ(countdown, "54321");
    EXPECT_EQ(sceneClicks, 0) << "the card takes the taps while it is up";

    app.StepSeconds(shownAt + 5.05 - app.world.time().time);
    ASSERT_TRUE(house->CloseButton()->activeSelf());
    Tap(Centre(*house->CloseButton()));
    EXPECT_FALSE(house->InterstitialView()->activeSelf());
    app.Step();  // the closed event waits for the next frame's queue step
    EXPECT_TRUE(scene.faidPanel->activeSelf()) << "closed event handled";
    EXPECT_EQ(app.Stored(ads::kCounterKey), 0);
    for (auto* s : scene.sources) EXPECT_FALSE(s->mute());
}

}  // namespace
