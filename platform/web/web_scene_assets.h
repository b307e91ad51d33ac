#pragma once
// The browser's SceneAssets: a scene's packages (scene_packs.h) are fetched
// from beside the page when it is first asked for, with a progress bar on
// the page, and unpacked into the app's folder before the scene loads. A
// package that cannot be had ends the fetch with a message on the page (the
// current scene plays on); a damaged file inside a good package is named on
// the page and the scene loads without it.
// Once the first scene is drawn, the rest of the packages (voices of the
// chosen language only) come one at a time in the background while the page
// is idle, with no bar, into the service worker's cache (so only once one
// keeps the page), so after one visit the whole game plays offline.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_assets.h"
#include "platform/web/scene_packs.h"

namespace platform {

class WebSceneAssets final : public engine::SceneAssets {
  public:
    // appDir is where the packages unpack (the first download's folder).
    // language names the chosen language of the voices ("en", "fr").
    WebSceneAssets(std::string appDir, std::function<std::string()> language);
    ~WebSceneAssets() override;
    WebSceneAssets(const WebSceneAssets&) = delete;
    WebSceneAssets& operator=(const WebSceneAssets&) = delete;

    // Reads the index of the packages from the first download; false with
    // error (every scene is then taken as held: their files are missing).
    bool LoadIndex(std::string& error);

    bool IsReady(const std::string& scene) const override;
    void Fetch(const std::string& scene, Progress progress, Done done) override;

    // Each frame once the first scene is drawn: starts the next background
    // fetch when nothing the child asked for is coming and none is running.
    // A changed language's voices are picked up here too.
    void FetchInBackground();
    // Counts the packages unpacked so far: files may have arrived when it grows.
    size_t Installed() const { return installed_; }

    // From the page's fetches (web_scene_assets.cpp's exported functions).
    void OnProgress(size_t pack, uint64_t received);
    void OnArrived(size_t pack, const uint8_t* data, size_t size);
    void OnFailed(size_t pack, const std::string& why);

  private:
    struct Request {
        std::vector<size_t> packs;
        uint64_t total = 0;
        Progress progress;
        Done done;
    };
    // Whether a scene the child asked for waits for pack.
    bool Asked(size_t pack) const;
    void Report();
    void Finish(bool ok, const std::string& error, const std::vector<size_t>& packsDone);

    std::string appDir_;
    std::function<std::string()> language_;
    ScenePacks packs_;
    std::vector<bool> failedInBackground_;  // not tried again this visit
    static constexpr size_t kNone = SIZE_MAX;
    size_t background_ = kNone;
    size_t installed_ = 0;  // the package coming in the background
    bool backgroundDone_ = false;
    std::vector<uint64_t> received_;
    std::vector<bool> inFlight_;
    std::vector<Request> requests_;
};

}  // namespace platform
