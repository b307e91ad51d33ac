#pragma once
// Whether the files a scene needs are at hand, and fetching them when they
// are not. An installed app holds every file (ReadySceneAssets); the browser
// fetches a scene's package before the scene loads (platform/web). The scene
// manager asks before it reads a scene file.
#include <functional>
#include <string>

namespace engine {

class SceneAssets {
  public:
    // The share, 0 to 1, of the bytes this fetch brings that have come in.
    using Progress = std::function<void(double fraction)>;
    // ok, or the reason the files cannot be had, worded for the player.
    using Done = std::function<void(bool ok, const std::string& error)>;

    virtual ~SceneAssets() = default;
    // True when every file scene needs is here.
    virtual bool IsReady(const std::string& scene) const = 0;
    // Brings what scene needs. progress runs while it comes in, done once at
    // the end; both on the main thread, between frames or before Fetch returns.
    virtual void Fetch(const std::string& scene, Progress progress, Done done) = 0;
};

// Every file is always here (a desktop install, tests).
class ReadySceneAssets final : public SceneAssets {
  public:
    bool IsReady(const std::string&) const override { return true; }
    void Fetch(const std::string&, Progress progress, Done done) override {
        if (progress) progress(1.0);
        if (done) done(true, "");
    }
};

}  // namespace engine
