#include "app/app_setup.h"

#include "app/build_settings.h"
#include "app/dump.h"
#include "app/register_all.h"
#include "engine/anim/anim.h"
#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui.h"
#include "platform/desktop/desktop_app_services.h"
#include "platform/prefs/sqlite_prefs.h"

namespace app {

std::string AssetsDir(const Options& options) {
    return options.assetsDir.empty() ? std::string(settings::kAssetsDir) : options.assetsDir;
}

AppSession::AppSession(const Options& options) : options_(options) {}

AppSession::~AppSession() {
    scenes_.reset();
    world_.reset();
}

bool AppSession::Start(std::string& error) {
    RegisterAll();
    engine::Log::SetEcho(true);
    world_ = std::make_unique<engine::World>();
    world_->SetScreenSize(options_.width, options_.height);

    // Headless runs keep their values in memory unless a store is named, so
    // tests never touch the user's progress.
    std::shared_ptr<engine::PrefsBackend> backend;
    if (options_.memoryPrefs || (options_.headless && options_.prefsPath.empty()))
        backend = std::make_shared<engine::MemoryPrefsBackend>();
    else
        backend = std::make_shared<platform::SqlitePrefsBackend>(
            options_.prefsPath.empty() ? platform::DefaultPrefsPath(settings::kAppName)
                                       : options_.prefsPath);
    world_->SetPrefs(std::make_shared<engine::Prefs>(backend));

    platform::DesktopAppServicesOptions serviceOptions;
    if (options_.offline) serviceOptions.reachability = engine::Reachability::NotReachable;
    services_ = std::make_shared<platform::DesktopAppServices>(serviceOptions);
    world_->SetServices(services_);

    if (options_.headless) {
        recorder_ = std::make_shared<engine::RecordingMixer>();
        engine::SetMixer(recorder_);
        auto recorder = recorder_;
        AddDumpSection([recorder](nlohmann::json& root) { root["sounds"] = recorder->ToJson(); });
    }

    world_->systems().animate = [](engine::World& w, float dt) {
        engine::StepAnimators(w, dt);
        engine::StepAudio(w, dt);
    };
    world_->systems().layout = [](engine::World& w, float dt) { engine::StepUi(w, dt); };

    scenes_ = std::make_unique<engine::SceneManager>(*world_, AssetsDir(options_));
    scenes_->assets().Mount("baked", settings::kBakedDir);
    if (!scenes_->LoadBuildList()) {
        error = "cannot read the build list under " + AssetsDir(options_) + " (see the log above)";
        return false;
    }
    const std::string first = options_.scene.empty()
                                  ? (scenes_->buildList().Count() ? *scenes_->buildList().NameAt(0) : "")
                                  : options_.scene;
    if (scenes_->buildList().IndexOf(first) < 0) {
        error = "no scene named '" + first + "' in the build list";
        return false;
    }
    if (!scenes_->LoadNow(first)) {
        error = "scene '" + first + "' could not be loaded (see the log above)";
        return false;
    }
    return true;
}

void AppSession::StepFrame() { world_->Step(options_.dt); }

void AppSession::Finish() {
    if (services_) services_->ReapOpeners();
}

bool AppSession::QuitRequested() const { return services_ && services_->QuitRequested(); }

}  // namespace app
