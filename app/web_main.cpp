// The app in a browser page: the same registration, ads, frame systems and
// scenes as the desktop session, with the web backend, the browser's storage
// and services. The page's animation-frame callback runs each frame.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/build_settings.h"
#include "app/register_all.h"
#include "app/session_setup.h"
#include "engine/log.h"
#include "engine/render/font_asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/world.h"
#include "platform/web/page_notice.h"
#include "platform/web/web_app_services.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_prefs.h"
#include "platform/web/web_scene_assets.h"
#include "shell/app_settings.h"

namespace {

// Folders of the page's file system (see platform/web/CMakeLists.txt): the
// first download and the scene packages unpack under kAppDir.
constexpr const char* kAppDir = "/app";
constexpr const char* kAssetsDir = "/app/assets";
constexpr const char* kBakedDir = "/app/baked";
constexpr const char* kFontDir = "/app/fonts";

struct WebApp {
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::SceneManager> scenes;
    platform::WebBackend backend;
    std::shared_ptr<platform::WebSceneAssets> sceneAssets;  // null without an index
    double lastMs = 0;
    double frameStartMs = 0;
    size_t logSeen = 0;
    size_t packagesSeen = 0;
};

// A file that could not be read shows on the page, not only in the console:
// the scene goes on without it, but the player sees why something is missing.
void ReportAssetErrors(WebApp& app) {
    const auto& lines = engine::Log::Lines();
    if (app.logSeen > lines.size()) app.logSeen = 0;
    for (; app.logSeen < lines.size(); ++app.logSeen) {
        const std::string& line = lines[app.logSeen];
        if (line.find("asset database: ") != std::string::npos ||
            line.find("(file refused)") != std::string::npos)
            platform::NotifyPage(platform::PageNotice::AssetFailed,
                                 "A file of the game is missing or damaged: " + line);
    }
}

void Frame(void* data) {
    auto& app = *static_cast<WebApp*>(data);
    const double now = emscripten_get_now();
    // Long pauses (a hidden tab) count as one slow frame, not a jump.
    const float dt = static_cast<float>(std::clamp((now - app.lastMs) / 1000.0, 0.0, 0.1));
    app.lastMs = now;
    app.frameStartMs = now;
    app.backend.PumpEvents(*app.world);
    app.world->Step(dt);  // draws at its render step
    ReportAssetErrors(app);
    // The first scene is on screen: the rest of the game may come now.
    if (app.sceneAssets) {
        app.sceneAssets->FetchInBackground();
        // A voice asked for before its language's package came (the language
        // was just changed) is found once it is here.
        if (app.sceneAssets->Installed() != app.packagesSeen) {
            app.packagesSeen = app.sceneAssets->Installed();
            app.scenes->assets().ForgetMissing();
        }
    }
}

bool Start(WebApp& app, std::string& error) {
    app::RegisterAll();
    app::InstallAppLinks();
    engine::Log::SetEcho(true);
    app.world = std::make_unique<engine::World>();
    auto prefs = std::make_shared<engine::Prefs>(std::make_shared<platform::WebPrefsBackend>());
    app.world->SetPrefs(prefs);
    auto services = std::make_shared<platform::WebAppServices>();
    app.world->SetServices(services);
    app.world->input().SetMobile(services->IsMobilePlatform());
    app::InstallHouseAds(*app.world);

    std::string fontError;
    if (auto font = engine::LoadFont(std::string(kFontDir) + "/default.json", fontError))
        engine::SetDefaultFont(std::move(font));
    else
        engine::Log::Error("no default font, texts are not drawn: " + fontError);

    if (!app.backend.Init({}, *app.world, error)) return false;
    // Drawing is the frame's own step, so a frame shows its own laid-out state.
    app::InstallFrameSystems(*app.world, [&app](engine::World& w) {
        app.backend.Present(w, (emscripten_get_now() - app.frameStartMs) / 1000.0);
    });
    app.scenes = std::make_unique<engine::SceneManager>(*app.world, kAssetsDir);
    // Later scenes' files come in packages when first shown; without the list
    // of packages the first scenes still play and the rest report what is missing.
    // Voices come in the chosen language only (the settings panel may change it).
    auto sceneAssets = std::make_shared<platform::WebSceneAssets>(
        kAppDir, [] { return shell::AppSettings::Language(); });
    std::string indexError;
    if (sceneAssets->LoadIndex(indexError)) {
        app.scenes->SetSceneAssets(sceneAssets);
        app.sceneAssets = sceneAssets;
    } else
        platform::NotifyPage(platform::PageNotice::AssetFailed,
                             "A file of the game is missing or damaged: " + indexError +
                                 ". Reloading the page fetches it again.");
    return app::LoadFirstScene(
        *app.scenes, {kAssetsDir, kBakedDir, kFontDir, app::GeneratedScenesDir(kBakedDir)}, "",
        error);
}

}  // namespace

int main() {
    // Lives as long as the page: the browser calls Frame after main returns.
    auto* app = new WebApp();
    std::string error;
    if (!Start(*app, error)) {
        ReportAssetErrors(*app);
        platform::NotifyPage(platform::PageNotice::Fatal, "The game could not start: " + error +
                                                              ". Reloading the page fetches "
                                                              "its files again.");
        return 1;
    }
    ReportAssetErrors(*app);
    platform::NotifyPage(platform::PageNotice::Ready, "");
    app->lastMs = emscripten_get_now();
    emscripten_set_main_loop_arg(Frame, app, 0, false);
    return 0;
}
