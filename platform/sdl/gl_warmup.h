#pragma once
// Loads the system's GL driver on a thread of its own while SDL starts its
// video, so that the window made for OpenGL afterwards finds the driver (and
// the compiler libraries it brings) in memory. Loading them is most of what
// opening such a window costs; SDL itself loads them one step after another.
//
// It asks EGL for a display that needs no window system (Mesa's surfaceless
// platform), which loads the same driver the window will use, and gives that
// display back once the window has its own. Where EGL or that platform is
// missing it does nothing. Linux only; a no-op elsewhere.
#include <thread>

namespace platform {

class GlWarmup {
  public:
    GlWarmup() = default;
    ~GlWarmup() { Finish(); }
    GlWarmup(const GlWarmup&) = delete;
    GlWarmup& operator=(const GlWarmup&) = delete;

    // Whether a window opened now would load a GL driver worth warming: an
    // X display named, and SDL not told to use another video driver.
    static bool Worthwhile();
    // Starts loading; does nothing if already started.
    void Start();
    // Waits for the loading to end. The window is made after this: then the
    // driver is loaded by one thread at a time, and all the warm-up did is
    // visibly done before the window's own loading begins.
    void Wait();
    // Waits for the loading and gives its display back (the driver stays
    // loaded for whoever else holds it). Safe to call more than once.
    void Finish();
    // Whether a display was made and not yet given back (for tests).
    bool Warmed();

  private:
    std::thread thread_;
    void* library_ = nullptr;  // libEGL, open while the display lives
    void* display_ = nullptr;
};

}  // namespace platform
