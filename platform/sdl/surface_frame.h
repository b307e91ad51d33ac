#pragma once
// The window's first frame, drawn in software straight onto the window's own
// surface. Making a GPU renderer can take longer than everything else before
// the first frame (loading and starting the driver), so the first frame does
// not wait for it; the renderer is made once that frame is on the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/pixman/pixman_renderer.h"

struct SDL_Window;

namespace platform {

class SurfaceFrame {
  public:
    // Null when the window has no surface to draw on (then the caller makes
    // its renderer at once).
    static std::unique_ptr<SurfaceFrame> Open(SDL_Window* window);

    // Draws the list at the surface's size. Sheets keep their pixels: the GPU
    // renderer that follows still has to upload them.
    void Render(const engine::DrawList& list);
    // Copies the drawn frame onto the window's surface and shows it; false
    // when the surface went away (the window was closed or resized).
    bool Show();

    void OutputSize(int& width, int& height) const;
    std::vector<uint8_t> ReadPixels() const { return renderer_.ReadPixels(); }
    size_t TextureCount() const { return renderer_.TextureCount(); }

  private:
    explicit SurfaceFrame(SDL_Window* window) : window_(window) {}

    SDL_Window* window_;
    PixmanRenderer renderer_;
};

}  // namespace platform
