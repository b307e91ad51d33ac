#include "platform/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/render/render.h"
#include "engine/world.h"
#include "platform/web/page_notice.h"
#include "platform/web/web_keys.h"

namespace {
// clang-format off
// Figures the page and its tests read: when the first frame was drawn (ms
// since navigation) and the mean and worst time of a frame's own work.
EM_JS(void, kids_first_frame, (), {
    Module.kidsFirstFrameMs = performance.now();
});
EM_JS(void, kids_frame_figures, (double frames, double meanMs, double maxMs), {
    Module.kidsFrames = {frames: frames, meanWorkMs: meanMs, maxWorkMs: maxMs};
});
// clang-format on
}  // namespace

namespace platform {

bool WebBackend::Init(const WebBackendOptions& options, engine::World& world, std::string& error) {
    Shutdown();
    options_ = options;
    if (!renderer_.Init(options.canvas, error)) return false;
    input_.Init(world, options.canvas);
    if (options.audio) audio_.Open();
    stats_.Reset();
    firstFrameShown_ = false;
    shownScene_.clear();
    SyncScreenSize(world);
    return true;
}

void WebBackend::Shutdown() {
    audio_.Close();
    input_.Shutdown();
    renderer_.Shutdown();
}

void WebBackend::SyncScreenSize(engine::World& world) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas, &cssW, &cssH);
    if (cssW <= 0 || cssH <= 0) return;
    int w = 0, h = 0;
    DrawingBufferSize(cssW, cssH, emscripten_get_device_pixel_ratio(), w, h);
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(options_.canvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(options_.canvas, w, h);
    if (world.ScreenWidth() != w || world.ScreenHeight() != h) world.SetScreenSize(w, h);
}

void WebBackend::PumpEvents(engine::World& world) {
    input_.PumpBack();
    SyncScreenSize(world);
}

void WebBackend::Present(engine::World& world, double workSeconds) {
    engine::BuildDrawList(world, drawList_);
    renderer_.Render(drawList_);
    if (world.SceneName() != shownScene_) {
        shownScene_ = world.SceneName();
        NotifyPage(PageNotice::Scene, shownScene_);
    }
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        kids_first_frame();
    }
    stats_.Record(workSeconds);
    // Twice a second is enough for the page and keeps the calls out of the frame.
    if (stats_.Frames() % 30 == 1)
        kids_frame_figures(static_cast<double>(stats_.Frames()), stats_.MeanSeconds() * 1000.0,
                           stats_.MaxSeconds() * 1000.0);
}

}  // namespace platform
