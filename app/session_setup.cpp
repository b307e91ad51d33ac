/*
 * Sets up the parts of a session that do not depend on the platform, then opens the first scene.
 * The install functions each prepare one service, and LoadFirstScene comes last in the browser
 * entry, once the world has its preferences, ads and frame steps.
 */
#include "app/session_setup.h"

#include <memory>

#include "app/build_settings.h"
#include "engine/ads/ad_sdk.h"
#include "engine/app_links.h"
#include "engine/frame_steps.h"
#include "engine/scene/scene_manager.h"
#include "engine/world.h"
#include "platform/ads/house_ad_network.h"
#include "shell/app_settings.h"

namespace app {

void InstallAppLinks() {
    engine::SetAppLinks({settings::kStoreUrl, settings::kSecondStoreUrl, settings::kPrivacyUrl});
}

void InstallFrameSystems(engine::World& world, std::function<void(engine::World&)> render) {
    engine::InstallFrameSteps(world, std::move(render));
}

std::string GeneratedScenesDir(const std::string& bakedDir) {
    return bakedDir + "/scenes";
}

// The unit ids are set before the world receives the SDK.
void InstallHouseAds(engine::World& world) {
    auto ads = std::make_shared<engine::AdSdk>(
        world.sharedCallbacks(), std::make_shared<platform::HouseAdNetwork>(
                                     world, platform::HouseAdOptions{settings::kHouseAdUrl}));
    ads->SetUnits({settings::kBannerAdUnit, settings::kInterstitialAdUnit});
    world.SetAds(ads);
}

// The order matters: the folders are mounted and the generated scenes overlaid before the build
// list is read, since the overlay can bring the full list.
bool LoadFirstScene(engine::SceneManager& scenes, const SceneFolders& folders,
                    const std::string& scene, std::string& error) {
    scenes.assets().Mount("baked", folders.bakedDir);
    if (!folders.generatedScenes.empty())
        scenes.assets().Overlay("scenes", folders.generatedScenes);
    scenes.assets().Mount("fonts", folders.fontDir);
    // The stored voice, effects, captions and language choices apply from the first scene on.
    shell::AppSettings::Install(scenes.world());
    if (!scenes.LoadBuildList()) {
        error = "cannot read the build list under " + folders.assetsDir + " (see the log above)";
        return false;
    }
    // Count is checked before NameAt(0) is dereferenced; an empty list ends in the error below.
    const std::string first =
        scene.empty() ? (scenes.buildList().Count() ? *scenes.buildList().NameAt(0) : "") : scene;
    if (scenes.buildList().IndexOf(first) < 0) {
        error = "no scene named '" + first + "' in the build list";
        return false;
    }
    if (!scenes.LoadNow(first)) {
        error = "scene '" + first + "' could not be loaded (see the log above)";
        return false;
    }
    return true;
}

}  // namespace app
