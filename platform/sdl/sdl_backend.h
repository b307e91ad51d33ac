#pragma once
// The desktop backend: window (or offscreen frame), input and sound for one
// world. Offscreen needs no display and starts no SDL video at all; a window
// without a display works on SDL_VIDEODRIVER=dummy. It never runs the frame
// loop; the app draws from the frame's render step and its loop (or a
// browser's animation-frame callback) calls, once per frame:
//
//     engine::InstallFrameSteps(world, [&](engine::World& w) { backend.Present(w); });
//     while (backend.PumpEvents(world)) world.Step(dt);
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/draw_list.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_video.h"

namespace engine {
class World;
class SoftwareMixer;
}  // namespace engine

namespace platform {

struct SdlBackendOptions {
    SdlVideoOptions video;
    // Make the software mixer the engine's and open a sound device for it,
    // once the first frame is shown.
    bool audio = true;
    SdlAudioOptions audioOptions;
    double targetFrameSeconds = 1.0 / 60.0;  // for the dropped-frame count
    // Screen pixels per inch given to the world; 0 takes the display's own
    // (a window) and leaves the world's default where SDL knows none.
    float dpi = 0;
};

class SdlBackend {
  public:
    SdlBackend() = default;
    ~SdlBackend() { Shutdown(); }
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Opens video (false with error when that fails) and, when asked, sound
    // (its failure is a log line: the app plays on silent). Sets the world's
    // screen size to the frame, and the mobile flag on Android and iOS.
    bool Init(const SdlBackendOptions& options, engine::World& world, std::string& error);
    // Init in two halves, so that the caller loads its first scene while the
    // window opens (see SdlVideoOptions::openInBackground). Until FinishInit
    // the caller makes no SDL call of its own, and PumpEvents and Present
    // do nothing.
    void BeginInit(const SdlBackendOptions& options, engine::World& world);
    bool FinishInit(engine::World& world, std::string& error);
    // Closes sound and video; the engine gets its recording mixer back.
    void Shutdown();

    // Feeds this frame's events to the world's input; false once the window
    // was closed or RequestQuit was called.
    bool PumpEvents(engine::World& world);
    // Draws the world as it is now (UI in the rectangles of the last layout,
    // so from the frame's render step) and shows it; counts the frame. After
    // a quick first frame it makes the window's renderer for the next.
    // Offscreen, the frame follows the world's screen size.
    void Present(engine::World& world);

    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    SdlVideo& video() { return video_; }
    SdlInput& input() { return input_; }
    SdlAudio& audio() { return audio_; }
    const FrameStats& stats() const { return stats_; }
    FrameStats& stats() { return stats_; }
    // The list the last Present drew.
    const engine::DrawList& drawList() const { return drawList_; }
    // When the first frame was shown (before the audio device that follows
    // it opened); unset until then.
    std::optional<std::chrono::steady_clock::time_point> FirstShown() const { return firstShown_; }

  private:
    void SyncScreenSize(engine::World& world);
    void OpenAudio();
    void SyncScreenDpi(engine::World& world);

    SdlVideo video_;
    SdlInput input_;
    SdlAudio audio_;
    std::shared_ptr<engine::SoftwareMixer> mixer_;
    SdlAudioOptions audioOptions_;
    bool audioPending_ = false;
    bool rendererTried_ = false;
    FrameStats stats_;
    engine::DrawList drawList_;
    bool eventsStarted_ = false;
    bool opening_ = false;  // between BeginInit and FinishInit
    bool quit_ = false;
    float dpi_ = 0;
    bool hasLastPresent_ = false;
    std::chrono::steady_clock::time_point lastPresent_;
    std::optional<std::chrono::steady_clock::time_point> firstShown_;
};

}  // namespace platform
