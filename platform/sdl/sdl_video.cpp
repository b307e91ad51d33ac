#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/log.h"
#include "engine/ui/sprite.h"
#include "platform/pixman/quad_split.h"
#include "platform/sdl/png_write.h"

namespace platform {

static_assert(sizeof(engine::DrawColor) == sizeof(SDL_Color), "colours are handed over as is");
static_assert(SDL_VERSION_ATLEAST(2, 0, 18), "SDL_RenderGeometryRaw needs SDL 2.0.18");

namespace {
// Whether the renderer SDL makes first (the one asked for by name, else the
// first it lists) draws with OpenGL.
bool FirstRendererUsesGl() {
    std::string name;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) name = hint;
    SDL_RendererInfo info{};
    if (name.empty() && SDL_GetNumRenderDrivers() > 0 && SDL_GetRenderDriverInfo(0, &info) == 0)
        name = info.name;
    return name.rfind("opengl", 0) == 0;
}

// Whether the running video driver lets a window be made on one thread and
// used on another: X11 (one display connection, used by one thread at a
// time) and SDL's own windows without a display.
bool WindowMayOpenOnHelper() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    return name == "x11" || name == "dummy" || name == "offscreen";
}
}  // namespace

bool SdlVideo::Init(const SdlVideoOptions& options, std::string& error) {
    BeginInit(options);
    return FinishInit(error);
}

void SdlVideo::BeginInit(const SdlVideoOptions& options) {
    Shutdown();
    pending_ = options;
    openError_.clear();
    openedSync_ = false;
    if (options.width <= 0 || options.height <= 0) {
        openError_ = "frame size must be positive";
        return;
    }
    if (options.offscreen) {
        openedSync_ = CreateOffscreen(options.width, options.height, openError_);
        return;
    }
#if defined(__linux__) && !defined(__ANDROID__)
    // Opening a window is mostly loading and starting the GPU driver; the
    // caller's own loading goes on beside it. The thread owns SDL until
    // FinishInit takes its result. It is SDL's own thread, so that SDL frees
    // what it keeps per thread when the thread ends.
    if (options.openInBackground) {
        opening_ = SDL_CreateThread(
            [](void* self) -> int {
                auto* video = static_cast<SdlVideo*>(self);
                return video->OpenWindow(video->pending_, true, video->openError_) ? 1 : 0;
            },
            "window", this);
        if (opening_) return;
        // No thread to be had: open it here.
    }
#endif
    openedSync_ = OpenWindow(options, false, openError_);
}

bool SdlVideo::FinishInit(std::string& error) {
    bool opened = openedSync_;
    if (opening_) {
        int result = 0;
        SDL_WaitThread(opening_, &result);
        opening_ = nullptr;
        opened = result != 0;
    }
    openedSync_ = false;
    // A thread that may not make the window here left it to this one.
    if (opened && !offscreen_ && !window_) opened = MakeWindow(pending_, openError_);
    if (!opened) {
        error = openError_;
        Shutdown();
        return false;
    }
    if (offscreen_) return true;
    vsync_ = pending_.vsync;
    SetKeepAwake(true);
    if (firstFrame_) return true;
    if (!OpenRenderer(error)) {
        Shutdown();
        return false;
    }
    return true;
}

bool SdlVideo::OpenWindow(const SdlVideoOptions& options, bool onHelper, std::string& error) {
    // The GL driver loads beside SDL's video start. SDL's events start first:
    // they load a library too, and would wait for the driver's loading.
    if (onHelper && FirstRendererUsesGl() && GlWarmup::Worthwhile() &&
        SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        eventsStarted_ = true;
        glWarmup_.Start();
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    videoStarted_ = true;
    // Other window systems keep a window's events with the thread that made
    // it, so there the window is made by the thread that will pump them.
    if (onHelper && !WindowMayOpenOnHelper()) return true;
    return MakeWindow(options, error);
}

bool SdlVideo::MakeWindow(const SdlVideoOptions& options, std::string& error) {
    // The driver is loaded by one thread at a time: the window's loading
    // starts when the warm-up's has ended.
    glWarmup_.Wait();
    const Uint32 windowFlags = SDL_WINDOW_RESIZABLE;
    auto create = [&](Uint32 flags) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    };
    // A window made for OpenGL at once is not made a second time when an
    // OpenGL renderer comes. On X11 it asks for EGL, the warm-up's own way
    // in (a setting in the environment wins); where EGL cannot load, GLX is
    // tried, then a plain window.
    if (FirstRendererUsesGl()) {
        const bool eglAsked = SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        window_ = create(windowFlags | SDL_WINDOW_OPENGL);
        if (!window_ && eglAsked && SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0"))
            window_ = create(windowFlags | SDL_WINDOW_OPENGL);
    }
    if (!window_) window_ = create(windowFlags);
    if (!window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    if (options.quickFirstFrame) firstFrame_ = SurfaceFrame::Open(window_);
    return true;
}

bool SdlVideo::OpenRenderer(std::string& error) {
    if (renderer_) return true;
    if (!window_) {
        error = "no window";
        return false;
    }
    // The software frame goes first: the driver's memory comes on top of it.
    const bool hadFirstFrame = firstFrame_ != nullptr;
    firstFrame_.reset();
    const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) {
        // A machine without a GPU driver still gets a picture.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = std::string("SDL renderer: ") + SDL_GetError();
        if (hadFirstFrame) firstFrame_ = SurfaceFrame::Open(window_);
        return false;
    }
    // The renderer holds the driver now; the warm-up's display can go.
    glWarmup_.Finish();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    snapVertices_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return true;
}

bool SdlVideo::CreateOffscreen(int width, int height, std::string& error) {
    auto renderer = std::make_unique<PixmanRenderer>();
    if (!renderer->Resize(width, height)) {
        error =
            "cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " frame";
        return false;
    }
    offscreen_ = std::move(renderer);
    return true;
}

void SdlVideo::Shutdown() {
    // A window still opening is waited for: its thread owns SDL until then.
    if (opening_) SDL_WaitThread(opening_, nullptr);
    opening_ = nullptr;
    DropTextures(true);
    offscreen_.reset();
    firstFrame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    glWarmup_.Finish();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventsStarted_ = false;
}

bool SdlVideo::ResizeOffscreen(int width, int height, std::string& error) {
    if (!offscreen_) {
        error = "not offscreen";
        return false;
    }
    if (width <= 0 || height <= 0) {
        error = "frame size must be positive";
        return false;
    }
    if (!offscreen_->Resize(width, height)) {
        error =
            "cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) + " frame";
        return false;
    }
    return true;
}

void SdlVideo::SetWindowSize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void SdlVideo::DropTextures(bool all) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (all || it->second.sheet.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SdlVideo::TextureFor(engine::TextureId id, const engine::DrawList& list) {
    if (id == engine::kWhiteTexture) return nullptr;
    auto found = textures_.find(id);
    if (found != textures_.end()) return found->second.texture;
    auto sheetIt = list.textures.find(id);
    if (sheetIt == list.textures.end() || !sheetIt->second) return nullptr;
    const engine::SpriteSheet& sheet = *sheetIt->second;
    if (!sheet.HasPixels() || (sheet.channels != 4 && sheet.channels != 1)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       sheet.width, sheet.height);
    if (!t) return nullptr;
    if (sheet.channels == 4) {
        SDL_UpdateTexture(t, nullptr, sheet.pixels.data(), sheet.width * 4);
        engine::ReleaseUploadedPixels(sheet);
    } else {
        // The device wants colours: white with the picture's alphas, only while uploading.
        SDL_UpdateTexture(t, nullptr, engine::WhiteRgba(sheet).data(), sheet.width * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[id] = {t, sheetIt->second};
    return t;
}

void SdlVideo::DrawGeometry(SDL_Texture* texture, const engine::DrawVertex* v, uint32_t vertexCount,
                            const uint32_t* indices, uint32_t indexCount) {
    constexpr int kStride = sizeof(engine::DrawVertex);
    SDL_RenderGeometryRaw(
        renderer_, texture, &v->position.x, kStride, reinterpret_cast<const SDL_Color*>(&v->color),
        kStride, texture ? &v->uv.x : nullptr, texture ? kStride : 0, static_cast<int>(vertexCount),
        indices, static_cast<int>(indexCount), sizeof(uint32_t));
}

// The software rasteriser truncates positions to whole pixels (an edge at
// 199.99998 would lose a row), so positions are rounded first. Rectangles go
// through the renderer's rectangle copy, which is several times faster than
// its triangles.
void SdlVideo::DrawSoftware(SDL_Texture* texture, const engine::DrawVertex* v, uint32_t vertexCount,
                            const uint32_t* indices, uint32_t indexCount) {
    snapped_.assign(v, v + vertexCount);
    for (engine::DrawVertex& s : snapped_)
        s.position = {std::floor(s.position.x + 0.5f), std::floor(s.position.y + 0.5f)};
    int texW = 0, texH = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    SplitQuads(
        snapped_.data(), indices, indexCount, texW, texH,
        [&](const RectQuad& q) {
            const SDL_FRect dst{q.x0, q.y0, q.x1 - q.x0, q.y1 - q.y0};
            const engine::DrawColor& c = q.color;
            if (!texture) {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
                return;
            }
            auto texel = [](float uv, int size) {
                return static_cast<int>(std::lround(uv * static_cast<float>(size)));
            };
            const int sx0 = texel(std::min(q.u0, q.u1), texW),
                      sx1 = texel(std::max(q.u0, q.u1), texW);
            const int sy0 = texel(std::min(q.v0, q.v1), texH),
                      sy1 = texel(std::max(q.v0, q.v1), texH);
            const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
            const int flip =
                (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(texture, c.a);
            SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        },
        [&](uint32_t first, uint32_t count) {
            if (texture) {
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            DrawGeometry(texture, snapped_.data(), vertexCount, indices + first, count);
        });
}

void SdlVideo::Render(const engine::DrawList& list) {
    if (offscreen_) {
        offscreen_->Render(list);
        return;
    }
    if (firstFrame_) {
        firstFrame_->Render(list);
        return;
    }
    if (!renderer_) return;
    DropTextures(false);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const engine::DrawColor clear = engine::ToDrawColor(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);

    int outW = 0, outH = 0;
    OutputSize(outW, outH);
    for (const engine::DrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.clip.Empty()) continue;
        if (cmd.firstVertex + cmd.vertexCount > list.vertices.size() ||
            cmd.firstIndex + cmd.indexCount > list.indices.size())
            continue;
        if (cmd.clip.x <= 0 && cmd.clip.y <= 0 && cmd.clip.x + cmd.clip.width >= outW &&
            cmd.clip.y + cmd.clip.height >= outH) {
            SDL_RenderSetClipRect(renderer_, nullptr);
        } else {
            SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.width, cmd.clip.height};
            SDL_RenderSetClipRect(renderer_, &r);
        }
        SDL_Texture* texture = TextureFor(cmd.texture, list);
        if (cmd.texture != engine::kWhiteTexture && !texture) continue;  // unusable sheet
        const engine::DrawVertex* v = &list.vertices[cmd.firstVertex];
        const uint32_t* indices = &list.indices[cmd.firstIndex];
        if (snapVertices_)
            DrawSoftware(texture, v, cmd.vertexCount, indices, cmd.indexCount);
        else
            DrawGeometry(texture, v, cmd.vertexCount, indices, cmd.indexCount);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlVideo::Present() {
    // Offscreen frames are complete when Render returns.
    if (renderer_)
        SDL_RenderPresent(renderer_);
    else if (firstFrame_ && !firstFrame_->Show())
        engine::Log::Error(std::string("window surface: ") + SDL_GetError());
}

void SdlVideo::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (offscreen_) {
        width = offscreen_->Width();
        height = offscreen_->Height();
    } else if (firstFrame_) {
        firstFrame_->OutputSize(width, height);
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

void SdlVideo::WindowSize(int& width, int& height) const {
    if (window_)
        SDL_GetWindowSize(window_, &width, &height);
    else
        OutputSize(width, height);
}

float SdlVideo::DisplayDpi() const {
    if (!window_) return 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    int w = 0, h = 0, pw = 0, ph = 0;
    OutputSize(w, h);
    WindowSize(pw, ph);
    const float pixelsPerPoint =
        pw > 0 && w > 0 ? static_cast<float>(w) / static_cast<float>(pw) : 1;
    return diagonal > 0 ? diagonal * pixelsPerPoint : 0;
}

std::vector<uint8_t> SdlVideo::ReadPixels(int& width, int& height) const {
    OutputSize(width, height);
    if (offscreen_) return offscreen_->ReadPixels();
    if (firstFrame_) return firstFrame_->ReadPixels();
    std::vector<uint8_t> pixels;
    if (!renderer_ || width <= 0 || height <= 0) return pixels;
    pixels.resize(static_cast<size_t>(width) * height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             width * 4) != 0)
        pixels.clear();
    return pixels;
}

bool SdlVideo::SavePng(const std::string& path, std::string& error) const {
    // A frame drawn in memory is encoded straight from it, a row at a time.
    const PixmanRenderer* drawn = offscreen_    ? offscreen_.get()
                                  : firstFrame_ ? &firstFrame_->Renderer()
                                                : nullptr;
    if (drawn) {
        if (drawn->Width() <= 0 || drawn->Height() <= 0) {
            error = "no frame to save";
            return false;
        }
        return WritePng(
            path, drawn->Width(), drawn->Height(),
            [drawn](int y, uint8_t* into) { drawn->ReadRow(y, into); }, error);
    }
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = ReadPixels(w, h);
    if (pixels.empty()) {
        error = std::string("no frame to save: ") + SDL_GetError();
        return false;
    }
    return WritePng(path, w, h, pixels, error);
}

void SdlVideo::SetKeepAwake(bool keepAwake) {
    if (!window_) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

}  // namespace platform
