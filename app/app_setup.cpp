#include "app/app_setup.h"

#include <nlohmann/json.hpp>

#include "app/build_settings.h"
#include "app/dump.h"
#include "app/register_all.h"
#include "app/session_setup.h"
#include "app/sheet_setup.h"
#include "engine/audio/audio.h"
#include "engine/frame_steps.h"
#include "engine/log.h"
#include "engine/print/sheet_printer.h"
#include "engine/render/font_asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/parental_gate.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"
#include "platform/desktop/data_dirs.h"
#include "platform/desktop/desktop_app_services.h"
#include "platform/prefs/sqlite_prefs.h"
#include "platform/sdl/sdl_backend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace app {
namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}  // namespace

std::string AssetsDir(const Options& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    std::string error;
    const std::optional<platform::DataDirs>& dirs =
        platform::AppDataDirs(settings::kAppName, error);
    return dirs ? dirs->assets : std::string();
}

AppSession::AppSession(const Options& options) : options_(options) {}

AppSession::~AppSession() {
    if (sheetPrinter_ && engine::GetSheetPrinter() == sheetPrinter_)
        engine::SetSheetPrinter(nullptr);
    scenes_.reset();
    world_.reset();
}

bool AppSession::Start(std::string& error) {
    // Art, voices and fonts are found beside the program, wherever it was installed.
    const std::optional<platform::DataDirs>& dirs =
        platform::AppDataDirs(settings::kAppName, error);
    if (!dirs) {
        error = "cannot find the app's data: " + error;
        return false;
    }
    world_ = std::make_unique<engine::World>();
    // A window, or an offscreen frame when screenshots are asked for. A
    // window opens beside the loading below (most of it is the GPU driver
    // loading), and is waited for before the first frame.
    const bool wantsFrames = !options_.headless || !options_.screenshotDir.empty();
    if (wantsFrames) {
        platform::SdlBackendOptions bo;
        bo.video.width = options_.width;
        bo.video.height = options_.height;
        bo.video.offscreen = options_.headless;
        bo.video.quickFirstFrame = !options_.headless;
        bo.video.openInBackground = !options_.headless;
        bo.video.title = settings::kDisplayName;
        bo.audio = !options_.headless;
        bo.dpi = options_.dpi;
        backend_ = std::make_unique<platform::SdlBackend>();
        backend_->BeginInit(bo, *world_);
    }

    RegisterAll();
    // The session's one backend keeps its own copy of every full-colour picture.
    engine::SetReleasePixelsAfterUpload(true);
    if (options_.seed >= 0) engine::SeedParentalGate(static_cast<unsigned>(options_.seed));
    InstallAppLinks();
    engine::Log::SetEcho(true);
    world_->SetScreenSize(options_.width, options_.height);
    if (options_.dpi > 0) world_->SetScreenDpi(options_.dpi);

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

    InstallHouseAds(*world_);
    sheetPrinter_ = MakeSheetPrinter(options_, *dirs);
    engine::SetSheetPrinter(sheetPrinter_);

    if (options_.headless) {
        recorder_ = std::make_shared<engine::RecordingMixer>();
        engine::SetMixer(recorder_);
        auto recorder = recorder_;
        AddDumpSection([recorder](nlohmann::json& root) { root["sounds"] = recorder->ToJson(); });
    }

    if (wantsFrames) {
        std::string fontError;
        if (std::shared_ptr<engine::Font> font =
                engine::LoadFont(dirs->fonts + "/default.json", fontError))
            engine::SetDefaultFont(std::move(font));
        else
            engine::Log::Error("no default font, texts are not drawn: " + fontError);
        if (!options_.screenshotDir.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(options_.screenshotDir, ec);
            if (ec) {
                error = "cannot make the screenshot folder " + options_.screenshotDir + ": " +
                        ec.message();
                return false;
            }
        }
    }

    // Drawing is the frame's own step, so a frame shows its own laid-out state.
    InstallFrameSystems(*world_, [this](engine::World&) { Draw(false); });
    scenes_ = std::make_unique<engine::SceneManager>(*world_, AssetsDir(options_));
    SceneFolders folders{AssetsDir(options_), dirs->baked, dirs->fonts, ""};
    // The generated menu, lessons, checks and the full build list sit beside
    // the build's own hand-written scenes (another assets folder has its own list).
    if (options_.assetsDir.empty()) folders.generatedScenes = GeneratedScenesDir(dirs->baked);
    if (!LoadFirstScene(*scenes_, folders, options_.scene, error)) return false;
    if (backend_ && !backend_->FinishInit(*world_, error)) {
        error = "cannot open the " + std::string(options_.headless ? "offscreen frame" : "window") +
                ": " + error;
        return false;
    }
    return true;
}

bool AppSession::PumpEvents() {
    return backend_ ? backend_->PumpEvents(*world_) : true;
}

void AppSession::StepFrame(float dt) {
    world_->Step(dt);
    // The first frame and a scene change free what loading needed and the old
    // scene's objects and pictures in one go. glibc keeps freed memory that
    // lies below live blocks, so it is handed back here, where the holes are
    // largest, rather than left to add up over the scenes of a session.
    if (world_->SceneName() != steppedScene_) {
        steppedScene_ = world_->SceneName();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

void AppSession::Draw(bool forceScreenshot) {
    if (!backend_) return;
    const auto frame = world_->time().frameCount;
    const bool due = TakeScreenshotRequest() || forceScreenshot ||
                     (options_.screenshotEvery > 0 &&
                      frame % static_cast<unsigned>(options_.screenshotEvery) == 0);
    const bool saving = !options_.screenshotDir.empty() && due;
    // Nobody sees a headless frame that is not saved; the stats mode times them all.
    if (options_.headless && !options_.stats && !saving) return;
    backend_->video().SetKeepAwake(services_ && services_->KeepAwake());
    backend_->Present(*world_);
    lastDrawnScene_ = world_->SceneName();
    if (firstFrameMs_ < 0)
        firstFrameMs_ =
            std::chrono::duration<double, std::milli>(
                backend_->FirstShown().value_or(std::chrono::steady_clock::now()) - kProcessStart)
                .count();
    if (!saving) return;
    char name[64];
    std::snprintf(name, sizeof name, "frame_%05llu.png", frame);
    const std::string path = options_.screenshotDir + "/" + name;
    std::string error;
    if (backend_->video().SavePng(path, error)) {
        screenshots_.push_back(path);
        std::printf("screenshot: %s\n", path.c_str());
    } else {
        engine::Log::Error("screenshot " + path + " not written: " + error);
    }
}

void AppSession::Finish() {
    // A run with screenshots asked for always ends with one.
    if (backend_ && !options_.screenshotDir.empty() && options_.screenshotEvery == 0 &&
        screenshots_.empty()) {
        // The last frame may have loaded a scene that no frame laid out yet.
        engine::LayoutUi(*world_);
        Draw(true);
    }
    if (services_) services_->ReapOpeners();
}

std::string AppSession::StatsLine() const {
    std::string line = backend_ ? backend_->stats().Summary() : std::string("no frames drawn");
    if (firstFrameMs_ >= 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, ", first frame after %.1f ms", firstFrameMs_);
        line += buf;
    }
    return line;
}

const engine::DrawList* AppSession::LastDrawList() const {
    return backend_ ? &backend_->drawList() : nullptr;
}

bool AppSession::QuitRequested() const {
    return (services_ && services_->QuitRequested()) || (backend_ && backend_->QuitRequested());
}

}  // namespace app
