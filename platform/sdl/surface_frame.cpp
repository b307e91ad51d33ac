#include "platform/sdl/surface_frame.h"

#include <SDL.h>

#include <cstring>

namespace platform {

std::unique_ptr<SurfaceFrame> SurfaceFrame::Open(SDL_Window* window) {
    // The surface must be the window system's own memory: an accelerated
    // stand-in would make the very renderer this is meant to wait for.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    std::unique_ptr<SurfaceFrame> frame(new SurfaceFrame(window));
    frame->renderer_.SetReleaseUploadedPixels(false);
    if (!frame->renderer_.Resize(surface->w, surface->h)) return nullptr;
    return frame;
}

void SurfaceFrame::Render(const engine::DrawList& list) {
    // Asked again each time: a resize gives the window a new surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && (surface->w != renderer_.Width() || surface->h != renderer_.Height()))
        renderer_.Resize(surface->w, surface->h);
    if (list.clearColor.a >= 1) {
        renderer_.Render(list);
        return;
    }
    // A window has no alpha: it shows a GPU's blend over the cleared colour,
    // whose colours do not depend on the cleared alpha.
    engine::DrawList opaque = list;
    opaque.clearColor.a = 1;
    renderer_.Render(opaque);
}

bool SurfaceFrame::Show() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w != renderer_.Width() || surface->h != renderer_.Height())
        return false;
    // The frame is opaque, so its premultiplied words are plain ARGB: the
    // window system's usual 32-bit formats take them as they are.
    const int w = renderer_.Width(), h = renderer_.Height();
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y)
            std::memcpy(
                static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                renderer_.Frame() + static_cast<size_t>(y) * w, rowBytes);
    } else if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, renderer_.Frame(), w * 4, format,
                                 surface->pixels, surface->pitch) != 0) {
        return false;
    }
    return SDL_UpdateWindowSurface(window_) == 0;
}

void SurfaceFrame::OutputSize(int& width, int& height) const {
    width = renderer_.Width();
    height = renderer_.Height();
}

}  // namespace platform
