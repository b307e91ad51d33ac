#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/software_mixer.h"
#include "engine/log.h"
#include "engine/render/render.h"
#include "engine/world.h"

namespace platform {

namespace {
bool IsMobileOs() {
    const char* p = SDL_GetPlatform();
    return std::strcmp(p, "Android") == 0 || std::strcmp(p, "iOS") == 0;
}
}  // namespace

bool SdlBackend::Init(const SdlBackendOptions& options, engine::World& world, std::string& error) {
    BeginInit(options, world);
    return FinishInit(world, error);
}

void SdlBackend::BeginInit(const SdlBackendOptions& options, engine::World& world) {
    Shutdown();
    quit_ = false;
    video_.BeginInit(options.video);
    opening_ = true;
    stats_ = FrameStats(options.targetFrameSeconds);
    hasLastPresent_ = false;
    firstShown_.reset();
    rendererTried_ = false;
    if (IsMobileOs()) world.input().SetMobile(true);
    dpi_ = options.dpi;

    if (options.audio) {
        // The device opens after the first frame is shown (opening it takes
        // longer than drawing one); sounds started before then wait in the mixer.
        mixer_ = std::make_shared<engine::SoftwareMixer>();
        engine::SetMixer(mixer_);
        audioOptions_ = options.audioOptions;
        audioPending_ = true;
    }
}

bool SdlBackend::FinishInit(engine::World& world, std::string& error) {
    opening_ = false;
    if (!video_.FinishInit(error)) {
        Shutdown();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL events: ") + SDL_GetError();
        Shutdown();
        return false;
    }
    eventsStarted_ = true;
    SyncScreenSize(world);
    return true;
}

void SdlBackend::OpenAudio() {
    audioPending_ = false;
    if (audio_.Open(mixer_, audioOptions_)) return;
    // Without a device the engine gets its recording mixer back: voices
    // nobody mixes would never finish and would fill the software mixer.
    if (engine::GetMixerShared() == mixer_) engine::SetMixer(nullptr);
    mixer_.reset();
}

void SdlBackend::Shutdown() {
    opening_ = false;
    audioPending_ = false;
    audio_.Close();
    if (mixer_ && engine::GetMixerShared() == mixer_) engine::SetMixer(nullptr);
    mixer_.reset();
    video_.Shutdown();
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eventsStarted_ = false;
}

void SdlBackend::SyncScreenSize(engine::World& world) {
    int w = 0, h = 0, pw = 0, ph = 0;
    video_.OutputSize(w, h);
    video_.WindowSize(pw, ph);
    if (w <= 0 || h <= 0) return;
    if (pw > 0 && ph > 0)
        input_.SetPixelScale({static_cast<float>(w) / static_cast<float>(pw),
                              static_cast<float>(h) / static_cast<float>(ph)});
    if (world.ScreenWidth() != w || world.ScreenHeight() != h) world.SetScreenSize(w, h);
    SyncScreenDpi(world);
}

void SdlBackend::SyncScreenDpi(engine::World& world) {
    // Asked each sync: a window dragged to another display changes it.
    const float dpi = dpi_ > 0 ? dpi_ : video_.DisplayDpi();
    if (dpi > 0 && dpi != world.ScreenDpi()) world.SetScreenDpi(dpi);
}

bool SdlBackend::PumpEvents(engine::World& world) {
    if (opening_) return !quit_;  // SDL belongs to the opening window until FinishInit
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT ||
            (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            quit_ = true;
        } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
            audio_.SetPaused(true);
        } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
            audio_.SetPaused(false);
        } else {
            input_.HandleEvent(e, world);
        }
    }
    // The window is the authority on its size; offscreen, the world is.
    if (!video_.IsOffscreen()) SyncScreenSize(world);
    return !quit_;
}

void SdlBackend::Present(engine::World& world) {
    if (opening_ || !video_.IsOpen()) return;
    if (video_.IsOffscreen()) {
        int w = 0, h = 0;
        video_.OutputSize(w, h);
        std::string error;
        if ((w != world.ScreenWidth() || h != world.ScreenHeight()) &&
            !video_.ResizeOffscreen(world.ScreenWidth(), world.ScreenHeight(), error))
            engine::Log::Error("offscreen frame: " + error);
    }
    if (firstShown_ && video_.RendererPending() && !rendererTried_) {
        // The window's renderer comes with the frame after the first (which
        // stays readable until then). Tried once: without one the window
        // goes on drawing in software.
        rendererTried_ = true;
        std::string error;
        if (!video_.OpenRenderer(error))
            engine::Log::Error("window: " + error + "; drawing in software");
    }
    engine::BuildDrawList(world, drawList_);
    video_.Render(drawList_);
    video_.Present();
    auto now = std::chrono::steady_clock::now();
    if (!firstShown_) firstShown_ = now;
    if (audioPending_) OpenAudio();

    if (hasLastPresent_) stats_.Record(std::chrono::duration<double>(now - lastPresent_).count());
    lastPresent_ = now;
    hasLastPresent_ = true;
}

}  // namespace platform
