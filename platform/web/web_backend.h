#pragma once
// The browser backend: WebGL drawing, input and sound for one world. Like the
// desktop backend it never runs the frame loop; the page's animation-frame
// callback (app/web_main.cpp) calls, once per frame:
//
//     backend.PumpEvents(world);
//     world.Step(dt);
//     backend.Present(world);  // or from the render step
//
// The drawing buffer follows the canvas's CSS size times the device pixel
// ratio, and the world's screen size follows the drawing buffer.
#include <string>

#include "engine/render/draw_list.h"
#include "platform/sdl/frame_stats.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_input.h"
#include "platform/web/webgl_renderer.h"

namespace engine {
class World;
}

namespace platform {

struct WebBackendOptions {
    const char* canvas = "#canvas";
    bool audio = true;
};

class WebBackend {
  public:
    // Makes the WebGL context (false with error without one), listens for
    // input and opens sound (its failure only leaves the game silent).
    bool Init(const WebBackendOptions& options, engine::World& world, std::string& error);
    void Shutdown();

    // Back presses from the browser's history, and the canvas's size.
    void PumpEvents(engine::World& world);
    // Draws the world as it is now and counts the frame; workSeconds is how
    // long the frame's step took, for the page's frame-time figures.
    void Present(engine::World& world, double workSeconds);

    const FrameStats& stats() const { return stats_; }
    const engine::DrawList& drawList() const { return drawList_; }
    WebGlRenderer& renderer() { return renderer_; }

  private:
    void SyncScreenSize(engine::World& world);

    WebBackendOptions options_;
    WebGlRenderer renderer_;
    WebInput input_;
    WebAudio audio_;
    FrameStats stats_;
    engine::DrawList drawList_;
    bool firstFrameShown_ = false;
    std::string shownScene_;
};

}  // namespace platform
