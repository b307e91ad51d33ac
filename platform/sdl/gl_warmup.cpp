/*
 * Opens a windowless EGL display on a worker thread, which brings the GL driver into the process
 * before a window asks for it. Start launches the thread, Wait joins it, and Finish ends the
 * display and closes the library. The thread writes library_ and display_ without a lock, so they
 * are read only once it has been joined.
 */
#include "platform/sdl/gl_warmup.h"

#include <cstdlib>
#include <cstring>
#include <system_error>

#if defined(__linux__) && !defined(__ANDROID__)
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#define KIDS_GL_WARMUP 1
#endif

namespace platform {

#ifdef KIDS_GL_WARMUP
namespace {

struct Egl {
    PFNEGLQUERYSTRINGPROC queryString = nullptr;
    PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay = nullptr;
    PFNEGLINITIALIZEPROC initialize = nullptr;
    PFNEGLTERMINATEPROC terminate = nullptr;
    PFNEGLRELEASETHREADPROC releaseThread = nullptr;
};

// Only eglGetProcAddress is found by symbol; the others come through it. On false some pointers
// may be null, so the caller must use none of them.
bool LoadEgl(void* library, Egl& egl) {
    auto getProc = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(dlsym(library, "eglGetProcAddress"));
    if (!getProc) return false;
    egl.queryString = reinterpret_cast<PFNEGLQUERYSTRINGPROC>(getProc("eglQueryString"));
    egl.getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProc("eglGetPlatformDisplayEXT"));
    egl.initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(getProc("eglInitialize"));
    egl.terminate = reinterpret_cast<PFNEGLTERMINATEPROC>(getProc("eglTerminate"));
    egl.releaseThread = reinterpret_cast<PFNEGLRELEASETHREADPROC>(getProc("eglReleaseThread"));
    return egl.queryString && egl.getPlatformDisplay && egl.initialize && egl.terminate &&
           egl.releaseThread;
}

// Whether the space-separated extension list names this one exactly.
bool HasExtension(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    // A longer name that merely contains this one is passed over: "EGL_EXT_platform_base" does not
    // match inside "EGL_EXT_platform_base2". A null list gives false.
    for (const char* at = list; at && (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

}  // namespace
#endif

bool GlWarmup::Worthwhile() {
#ifdef KIDS_GL_WARMUP
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as unset.
    return display && *display && (!driver || !*driver || std::strcmp(driver, "x11") == 0);
#else
    return false;
#endif
}

void GlWarmup::Start() {
#ifdef KIDS_GL_WARMUP
    // The order matters: while the thread may still run, library_ is its to write and must not be
    // read here.
    if (thread_.joinable() || library_) return;
    try {
        thread_ = std::thread([this] {
            void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
            if (!library) return;
            Egl egl;
            const char* clientExtensions =
                LoadEgl(library, egl) ? egl.queryString(EGL_NO_DISPLAY, EGL_EXTENSIONS) : nullptr;
            // A null list, from a failed load or query, fails here too, so one branch covers every
            // case.
            if (!HasExtension(clientExtensions, "EGL_EXT_platform_base") ||
                !HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
                dlclose(library);
                return;
            }
            EGLDisplay display =
                egl.getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (display == EGL_NO_DISPLAY || !egl.initialize(display, &major, &minor)) {
                egl.releaseThread();
                dlclose(library);
                return;
            }
            // Drops only EGL's state for this thread, which is about to end; the display stays
            // initialized until Finish.
            egl.releaseThread();
            library_ = library;
            display_ = display;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the window loads the driver itself.
    }
#endif
}

void GlWarmup::Wait() {
    if (thread_.joinable()) thread_.join();
}

void GlWarmup::Finish() {
    Wait();
#ifdef KIDS_GL_WARMUP
    if (!library_) return;
    // The display is not current on this thread (nothing was ever made
    // current on it), so ending it leaves this thread's own GL state alone.
    Egl egl;
    // The thread's function table was local to it, so it is loaded again. Terminate must come
    // before dlclose, as its code lives in the library.
    if (LoadEgl(library_, egl) && display_) egl.terminate(display_);
    dlclose(library_);
#endif
    library_ = nullptr;
    display_ = nullptr;
}

bool GlWarmup::Warmed() {
    Wait();
    return display_ != nullptr;
}

}  // namespace platform
