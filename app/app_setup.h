#pragma once
// One run of the app: the world with its preferences, services, mixer, frame
// systems and scene manager, set up from the command line. The caller owns
// the loop and calls StepFrame once per frame (the engine never loops).
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/world.h"

namespace engine {
class DrawList;
class SceneManager;
class RecordingMixer;
}  // namespace engine
namespace sheets {
class PracticeSheetPrinter;
}  // namespace sheets
namespace platform {
class DesktopAppServices;
class SdlBackend;
}  // namespace platform

namespace app {

class AppSession {
  public:
    explicit AppSession(const Options& options);
    ~AppSession();

    // Registers everything, opens the store and loads the first scene; false
    // with a message for the user when that cannot be done.
    bool Start(std::string& error);
    // Window runs: feeds the window's events; false once it was closed.
    bool PumpEvents();
    // One frame of dt seconds; the frame's render step draws it when there is
    // a window or an offscreen frame.
    void StepFrame(float dt);
    void StepFrame() { StepFrame(options_.dt); }
    // Flushes what must be durable before the process ends.
    void Finish();
    bool QuitRequested() const;
    void RequestScreenshot() { screenshotRequested_ = true; }
    bool TakeScreenshotRequest() {
        bool r = screenshotRequested_;
        screenshotRequested_ = false;
        return r;
    }

    engine::World& world() { return *world_; }
    // Draws the world as it is (window or offscreen) and writes a screenshot
    // when one is due or forced; the frame's render step calls it.
    void Draw(bool forceScreenshot);
    bool HasBackend() const { return backend_ != nullptr; }
    // What the last drawn frame showed; null without a window or offscreen frame.
    const engine::DrawList* LastDrawList() const;
    // The scene the last drawn frame showed (empty before the first).
    const std::string& LastDrawnScene() const { return lastDrawnScene_; }
    // Paths of the screenshots written so far.
    const std::vector<std::string>& Screenshots() const { return screenshots_; }
    // "frames ..., first frame after ... ms" for --stats.
    std::string StatsLine() const;
    engine::SceneManager& scenes() { return *scenes_; }
    // The practice-sheet printer the scripts reach (null before Start).
    sheets::PracticeSheetPrinter* sheetPrinter() const { return sheetPrinter_.get(); }
    const Options& options() const { return options_; }

  private:
    Options options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::SceneManager> scenes_;
    std::shared_ptr<platform::DesktopAppServices> services_;
    std::shared_ptr<sheets::PracticeSheetPrinter> sheetPrinter_;
    std::shared_ptr<engine::RecordingMixer> recorder_;
    std::unique_ptr<platform::SdlBackend> backend_;
    bool screenshotRequested_ = false;
    std::string lastDrawnScene_;
    std::string steppedScene_;
    std::vector<std::string> screenshots_;
    double firstFrameMs_ = -1;
};

// The folder of scene files and assets the build was made with, unless overridden.
std::string AssetsDir(const Options& options);

}  // namespace app
