#pragma once
// Draws draw lists: in a resizable window with SDL's renderer (accelerated),
// or offscreen into memory with the pixman renderer, which needs no display
// and gives the same pixels on every run (screenshots, image tests).
// Textures are uploaded once per sheet id and freed when the sheet is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/pixman/pixman_renderer.h"
#include "platform/sdl/gl_warmup.h"
#include "platform/sdl/surface_frame.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Thread;

namespace platform {

struct SdlVideoOptions {
    std::string title = "kidsapp";
    int width = 1280, height = 720;  // window size, or the offscreen frame's
    bool offscreen = false;          // pixman rendering into memory
    bool vsync = true;               // window only
    // Window only: the first frame is drawn in software onto the window's
    // own surface and the GPU renderer is made after it (OpenRenderer).
    bool quickFirstFrame = false;
    // Window only: BeginInit opens the window on a thread of its own where
    // the window system allows that (on Linux: X11, and SDL's dummy and
    // offscreen drivers), so that the caller loads its first scene meanwhile.
    bool openInBackground = false;
};

class SdlVideo {
  public:
    SdlVideo() = default;
    ~SdlVideo() { Shutdown(); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Opens the window (and SDL's video subsystem) or the offscreen target;
    // false with error set when SDL refuses.
    bool Init(const SdlVideoOptions& options, std::string& error);
    // Init in two halves. Between them the caller makes no SDL call at all:
    // the window may be opening on another thread.
    void BeginInit(const SdlVideoOptions& options);
    bool FinishInit(std::string& error);
    void Shutdown();
    bool IsOpen() const { return renderer_ || offscreen_ || firstFrame_; }
    bool IsOffscreen() const { return offscreen_ != nullptr; }
    // True offscreen, while the window's first frame is drawn in software,
    // or for SDL's software renderer in a window without a GPU driver.
    bool IsSoftware() const { return offscreen_ || firstFrame_ || snapVertices_; }
    // A window opened for a quick first frame that has no renderer yet.
    bool RendererPending() const { return firstFrame_ != nullptr; }
    // Makes the window's renderer (GPU, else SDL's software one); false with
    // error set when SDL gives none, and the window goes on drawing in
    // software onto its surface.
    bool OpenRenderer(std::string& error);

    // Clears to the list's colour and draws its commands, clip by clip.
    void Render(const engine::DrawList& list);
    // Shows the frame (window), or finishes drawing it into memory (offscreen).
    void Present();

    // Pixels the renderer draws into (the window's drawable size may differ
    // from its size in points on high-density screens).
    void OutputSize(int& width, int& height) const;
    // Window size in points (input coordinates); the output size offscreen.
    void WindowSize(int& width, int& height) const;
    // Drawn pixels per inch of the display the window is on: SDL's DPI of the
    // display (per point) times the drawable's pixels per point; 0 when SDL
    // does not know it or offscreen.
    float DisplayDpi() const;
    // Offscreen: a new frame of this size (textures are uploaded again).
    bool ResizeOffscreen(int width, int height, std::string& error);
    // Window: asks for a new size in points (the resize arrives as an event).
    void SetWindowSize(int width, int height);

    // The current frame as RGBA bytes, top row first; empty when closed.
    std::vector<uint8_t> ReadPixels(int& width, int& height) const;
    bool SavePng(const std::string& path, std::string& error) const;

    // The window; null offscreen.
    SDL_Window* Window() const { return window_; }

    // Keeps the display from blanking while the app runs (on by default).
    void SetKeepAwake(bool keepAwake);
    // Textures held for sheets seen so far (the ones still alive).
    size_t TextureCount() const {
        return offscreen_    ? offscreen_->TextureCount()
               : firstFrame_ ? firstFrame_->TextureCount()
                             : textures_.size();
    }

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const engine::SpriteSheet> sheet;
    };
    bool CreateOffscreen(int width, int height, std::string& error);
    // The part of opening a window that may run on another thread: starts
    // SDL's video and makes the window with its software first frame.
    bool OpenWindow(const SdlVideoOptions& options, bool onHelper, std::string& error);
    bool MakeWindow(const SdlVideoOptions& options, std::string& error);
    SDL_Texture* TextureFor(engine::TextureId id, const engine::DrawList& list);
    void DrawGeometry(SDL_Texture* texture, const engine::DrawVertex* v, uint32_t vertexCount,
                      const uint32_t* indices, uint32_t indexCount);
    void DrawSoftware(SDL_Texture* texture, const engine::DrawVertex* v, uint32_t vertexCount,
                      const uint32_t* indices, uint32_t indexCount);
    void DropTextures(bool all);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<PixmanRenderer> offscreen_;
    std::unique_ptr<SurfaceFrame> firstFrame_;
    bool vsync_ = true;
    bool videoStarted_ = false;
    // Between BeginInit and FinishInit: the options, the opening thread (or
    // the result of opening on the caller's), and the reason it failed.
    SdlVideoOptions pending_;
    SDL_Thread* opening_ = nullptr;
    std::string openError_;
    bool openedSync_ = false;
    bool eventsStarted_ = false;  // started ahead of video for the warm-up
    GlWarmup glWarmup_;
    bool snapVertices_ = false;  // software renderer: see DrawSoftware
    std::vector<engine::DrawVertex> snapped_;
    std::unordered_map<engine::TextureId, Texture> textures_;
};

}  // namespace platform
