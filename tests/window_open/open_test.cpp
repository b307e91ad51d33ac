// Opening the window on a thread of its own while the caller goes on (SDL's
// dummy driver stands in for a display): what the thread makes and what it
// reports reach the caller, nothing reaches SDL before FinishInit, and a
// backend given up halfway waits for its thread. The GL driver warm-up that
// goes with it on X11 is tried where Mesa offers it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/sdl/gl_warmup.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_video.h"
#include "tests/kit/scoped_env.h"

namespace {

using testkit::ScopedEnv;

platform::SdlBackendOptions Background(int width, int height) {
    platform::SdlBackendOptions o;
    o.video.width = width;
    o.video.height = height;
    o.video.vsync = false;
    o.video.quickFirstFrame = true;
    o.video.openInBackground = true;
    o.audio = false;
    return o;
}

class WindowOpen : public ::testing::Test {
  protected:
    WindowOpen() : driver_("SDL_VIDEODRIVER", "dummy") { engine::Log::Clear(); }
    ~WindowOpen() override { backend.Shutdown(); }
    ScopedEnv driver_;
    engine::World world;
    platform::SdlBackend backend;
    std::string error;
};

TEST_F(WindowOpen, TheWindowMadeOnTheThreadIsTheCallersAfterFinish) {
    backend.BeginInit(Background(320, 200), world);
    // Meanwhile the caller loads; the frame loop touches nothing of SDL's.
    world.SetScreenSize(640, 480);
    EXPECT_TRUE(backend.PumpEvents(world));
    backend.Present(world);
    EXPECT_FALSE(backend.FirstShown()) << "a frame before the window is there";
    EXPECT_EQ(backend.drawList().width, 0);

    ASSERT_TRUE(backend.FinishInit(world, error)) << error;
    ASSERT_NE(backend.video().Window(), nullptr);
    EXPECT_TRUE(backend.video().RendererPending()) << "the first frame is drawn in software";
    EXPECT_EQ(world.ScreenWidth(), 320) << "the window's size is the world's again";
    EXPECT_EQ(world.ScreenHeight(), 200);
    EXPECT_TRUE(backend.PumpEvents(world));
    backend.Present(world);
    EXPECT_TRUE(backend.FirstShown());
    EXPECT_EQ(backend.drawList().width, 320);
    backend.Present(world);  // makes the renderer
    EXPECT_FALSE(backend.video().RendererPending());
}

// SDL keeps its error text per thread: what went wrong on the opening
// thread must still be what the caller is told.
TEST_F(WindowOpen, AFailureOnTheThreadReachesTheCallerWithSdlsReason) {
    ScopedEnv nowhere("SDL_VIDEODRIVER", "no-such-driver");
    backend.BeginInit(Background(320, 200), world);
    EXPECT_FALSE(backend.FinishInit(world, error));
    EXPECT_NE(error.find("SDL video: "), std::string::npos) << error;
    EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
    EXPECT_EQ(backend.video().Window(), nullptr);
    EXPECT_FALSE(backend.video().IsOpen());
}

TEST_F(WindowOpen, ABadSizeIsRefusedWithoutAThread) {
    backend.BeginInit(Background(0, 200), world);
    EXPECT_FALSE(backend.FinishInit(world, error));
    EXPECT_EQ(error, "frame size must be positive");
}

TEST_F(WindowOpen, ABackendGivenUpWhileOpeningWaitsForItsThread) {
    for (int i = 0; i < 3; ++i) {
        platform::SdlBackend early;
        early.BeginInit(Background(160, 100), world);
    }  // each destructor waits, then closes what the thread opened
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "video left running";
    // And SDL is whole for the next window.
    backend.BeginInit(Background(160, 100), world);
    EXPECT_TRUE(backend.FinishInit(world, error)) << error;
}

TEST_F(WindowOpen, ASecondOpeningShutsTheFirstDown) {
    backend.BeginInit(Background(160, 100), world);
    backend.BeginInit(Background(200, 120), world);
    ASSERT_TRUE(backend.FinishInit(world, error)) << error;
    EXPECT_EQ(world.ScreenWidth(), 200);
    backend.Shutdown();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(GlWarmup, OnlyWhereAnX11WindowWouldLoadTheDriver) {
    struct Case {
        const char* display;
        const char* driver;
        bool worthwhile;
    };
    const Case cases[] = {
        {":0", nullptr, true},  {":0", "", true},         {":0", "x11", true},
        {":0", "dummy", false}, {":0", "wayland", false}, {nullptr, nullptr, false},
        {"", nullptr, false},
    };
    for (const Case& c : cases) {
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
#if defined(__linux__) && !defined(__ANDROID__)
        EXPECT_EQ(platform::GlWarmup::Worthwhile(), c.worthwhile)
            << (c.display ? c.display : "(none)") << " " << (c.driver ? c.driver : "(none)");
#else
        EXPECT_FALSE(platform::GlWarmup::Worthwhile());
#endif
    }
}

// Run in a child process that ends without the exit-time leak check: the GL
// driver keeps allocations of its own past being unloaded, on the warm-up's
// thread, where no scoped exemption reaches.
int WarmUpGiveBackAndWarmAgain() {
    platform::GlWarmup warmup;
    warmup.Start();
    warmup.Start();  // a second start is no second thread
    if (!warmup.Warmed()) return 2;
    warmup.Finish();
    if (warmup.Warmed()) return 3;
    warmup.Finish();
    // Started again after it was given back, it warms again.
    warmup.Start();
    return warmup.Warmed() ? 0 : 4;
}

TEST(GlWarmup, MakesItsDisplayAndGivesItBack) {
    // Probed first in a child of its own: where EGL has no display without a
    // window system there is nothing to warm.
    const int code = [] {
        pid_t child = fork();
        if (child == 0) std::_Exit(WarmUpGiveBackAndWarmAgain());
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }();
    if (code == 2) GTEST_SKIP() << "no EGL display without a window system here";
    EXPECT_EQ(code, 0) << "3: still warm after Finish; 4: no second warm-up; -1: crashed";
}

}  // namespace
