// The SDL backend without a display: offscreen frames, events pumped into
// the world, quitting, frame statistics, and sound through SDL's disk and
// dummy drivers (or none at all).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/kit/scoped_env.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. The latter is
// tested in a nested #if because a compiler without it could not parse the call in the same
// expression.
#define KIDS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIDS_LSAN 1
#endif
#endif
#ifdef KIDS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using testkit::ScopedEnv;

// The common setup for tests that need no window: a 320 x 240 frame, with sound only on request.
// Other options, such as the DPI, keep their defaults.
platform::SdlBackendOptions Offscreen(bool audio) {
    platform::SdlBackendOptions o;
    o.video.offscreen = true;
    o.video.width = 320;
    o.video.height = 240;
    o.audio = audio;
    return o;
}

// Tells which kind of mixer is installed globally: the cast gives null, and so false, for any
// other type.
bool IsSoftwareMixer() {
    return dynamic_cast<engine::SoftwareMixer*>(&engine::GetMixer());
}

class SdlBackendTest : public ::testing::Test {
  protected:
    SdlBackendTest() { engine::Log::Clear(); }
    // The backend is shut down before the global mixer is reset, so an open sound device is closed
    // before its mixer is replaced. Resetting also keeps one test's mixer out of the next. The
    // world is declared before the backend and therefore outlives it.
    ~SdlBackendTest() override {
        backend.Shutdown();
        engine::SetMixer(nullptr);
    }
    engine::World world;
    platform::SdlBackend backend;
    std::string error;
};

TEST_F(SdlBackendTest, OffscreenInitGivesTheWorldTheFrameSize) {
    ASSERT_TRUE(backend.Init(Offscreen(false), world, error)) << error;
    EXPECT_EQ(world.ScreenWidth(), 320);
    EXPECT_EQ(world.ScreenHeight(), 240);
    EXPECT_TRUE(backend.video().IsOffscreen());
}

// Offscreen there is no display to ask: the world keeps its DPI unless one is given.
TEST_F(SdlBackendTest, OffscreenTakesTheGivenDpiAndElseKeepsTheDefault) {
    ASSERT_TRUE(backend.Init(Offscreen(false), world, error)) << error;
    EXPECT_FLOAT_EQ(world.ScreenDpi(), engine::World::kDefaultScreenDpi);
    platform::SdlBackendOptions o = Offscreen(false);
    o.dpi = 326;
    // A second Init on the same backend, with no Shutdown between, must take over the new options.
    ASSERT_TRUE(backend.Init(o, world, error)) << error;
    EXPECT_FLOAT_EQ(world.ScreenDpi(), 326);
    // Presenting must not put the default back over the given DPI.
    backend.Present(world);
    EXPECT_FLOAT_EQ(world.ScreenDpi(), 326);
}

TEST_F(SdlBackendTest, PumpedEventsReachTheWorldAndQuitEndsTheLoop) {
    ASSERT_TRUE(backend.Init(Offscreen(false), world, error)) << error;
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 5;
    click.button.y = 10;
    ASSERT_EQ(SDL_PushEvent(&click), 1) << SDL_GetError();
    EXPECT_TRUE(backend.PumpEvents(world));
    world.input().BeginFrame();
    EXPECT_TRUE(world.input().PointerWentDown());
    // The event holds a pixel counted from the top, while the world measures from the bottom and
    // uses the pixel's centre: x is 5 + 0.5 = 5.5, and y is 240 - (10 + 0.5) = 229.5.
    EXPECT_EQ(world.input().PointerPosition(), (engine::Vec2{5.5f, 240 - 10.5f}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(backend.PumpEvents(world));
    EXPECT_TRUE(backend.QuitRequested());
    // The queue holds no new quit event now, so the answer comes from the remembered request.
    EXPECT_FALSE(backend.PumpEvents(world));  // stays asked
}

TEST_F(SdlBackendTest, OffscreenFrameFollowsTheWorldsScreenSizeAndFramesAreCounted) {
    ASSERT_TRUE(backend.Init(Offscreen(false), world, error)) << error;
    backend.Present(world);
    EXPECT_EQ(backend.stats().Frames(), 0);  // a frame time needs two presents
    // Nothing tells the backend about the new size; the next Present has to read it from the world
    // and resize the offscreen frame, draw list included.
    world.SetScreenSize(100, 50);
    backend.Present(world);
    int w = 0, h = 0;
    backend.video().OutputSize(w, h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(backend.drawList().width, 100);
    EXPECT_EQ(backend.stats().Frames(), 1);
    std::vector<uint8_t> px = backend.video().ReadPixels(w, h);
    // Four bytes per pixel with no padding between rows: 100 x 50 x 4 = 20,000.
    EXPECT_EQ(px.size(), 100u * 50u * 4u);
}

TEST_F(SdlBackendTest, DummySoundDeviceOpensAfterTheFirstFrameAndPlaysTheMixerUntilShutdown) {
    // Set before Init because SDL reads the driver name from the environment when sound starts.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    ASSERT_TRUE(backend.Init(Offscreen(true), world, error)) << error;
    // Sounds of the first frame already go to the mixer the device will play.
    EXPECT_TRUE(IsSoftwareMixer());
    EXPECT_FALSE(backend.audio().IsOpen()) << "the device waits for the first frame";
    backend.Present(world);
    EXPECT_TRUE(backend.audio().IsOpen());
    EXPECT_TRUE(IsSoftwareMixer());
    backend.Present(world);
    EXPECT_TRUE(backend.audio().IsOpen());
    backend.Shutdown();
    EXPECT_FALSE(IsSoftwareMixer());
}

TEST_F(SdlBackendTest, WithoutSoundDeviceTheAppRunsSilentAfterOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    // Init succeeds even though the driver does not exist, and logs nothing, because the device is
    // first tried in Present. A missing sound device is therefore never a reason for the app not
    // to start.
    ASSERT_TRUE(backend.Init(Offscreen(true), world, error)) << error;
    EXPECT_TRUE(engine::Log::Lines().empty());
    backend.Present(world);
    EXPECT_FALSE(backend.audio().IsOpen());
    EXPECT_FALSE(IsSoftwareMixer());  // the recording mixer is back: nothing piles up
    EXPECT_EQ(engine::Log::Count("audio: no sound"), 1);
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    backend.Present(world);
    EXPECT_EQ(engine::Log::Lines().size(), 1u) << "no second try every frame";
}

// Options for a real window. Vsync is off so that presenting does not wait for a display's
// refresh, and sound is off because these tests are only about the picture.
platform::SdlBackendOptions Window(int width, int height) {
    platform::SdlBackendOptions o;
    o.video.width = width;
    o.video.height = height;
    o.video.vsync = false;
    o.audio = false;
    return o;
}

TEST_F(SdlBackendTest, WindowSizeIsTheWorldsAndClosingItQuits) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");  // a window with no display behind it
    ASSERT_TRUE(backend.Init(Window(320, 200), world, error)) << error;
    EXPECT_FALSE(backend.video().IsOffscreen());
    EXPECT_EQ(world.ScreenWidth(), 320);
    backend.video().SetWindowSize(640, 400);
    // The new size reaches the world through the event pump, so the world is checked only after
    // this call.
    EXPECT_TRUE(backend.PumpEvents(world));
    EXPECT_EQ(world.ScreenWidth(), 640);
    EXPECT_EQ(world.ScreenHeight(), 400);
    backend.Present(world);
    EXPECT_EQ(backend.drawList().width, 640);

    // Only the window's close event is pushed, with no SDL_QUIT, so the backend itself has to
    // treat closing the window as a request to quit.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_FALSE(backend.PumpEvents(world));
}

// The GPU path (geometry handed over as it is), where SDL's offscreen video
// driver offers an OpenGL renderer; skipped where it does not.
TEST_F(SdlBackendTest, AcceleratedRendererDrawsTheSameShapes) {
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
#ifdef KIDS_LSAN
    __lsan::ScopedDisabler driverAllocations;  // the GL driver keeps some for good
#endif
    // The order matters: the renderer is asked about only after Init succeeded. The error text
    // explains the skip when Init failed and may be empty when the renderer is merely a software
    // one.
    if (!backend.Init(Window(200, 200), world, error) || backend.video().IsSoftware())
        GTEST_SKIP() << "no accelerated renderer here " << error;
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.rect();
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& o = world.CreateObject("Pie", &canvas);
    // Anchors from 0 to 1 with no extra size stretch the image over the whole canvas, so the pie's
    // centre is the middle of the 200 x 200 window.
    o.rect().anchorMin = {0, 0};
    o.rect().anchorMax = {1, 1};
    o.rect().sizeDelta = {0, 0};
    auto& image = o.AddComponent<engine::Image>();
    image.color = {1, 0, 0, 1};
    image.type = engine::ImageType::Filled;
    image.SetFillAmount(0.25f);  // from Bottom, clockwise: the lower-left quarter
    // Layout has to run first, since the draw list is built from the rectangles it computes.
    engine::LayoutUi(world);
    engine::DrawList list;
    engine::BuildDrawList(world, list);
    // Drawn through the video object and not through backend.Present, which would leave no chance
    // to read the pixels before the buffers are swapped.
    backend.video().Render(list);
    int w = 0, h = 0;
    std::vector<uint8_t> px = backend.video().ReadPixels(w, h);  // before Present: the back buffer
    ASSERT_EQ(px.size(), size_t(w) * h * 4);
    // Takes y from the bottom, while rows are stored from the top. For (50, 50) in a 200 x 200
    // frame the row is 199 - 50 = 149, so the red byte is at (149 x 200 + 50) x 4 = 119,400. The
    // four points tested are the middles of the four quarters.
    auto red = [&](int x, int yUp) { return px[(size_t(h - 1 - yUp) * w + x) * 4] > 200; };
    EXPECT_TRUE(red(50, 50));
    EXPECT_FALSE(red(150, 50));
    EXPECT_FALSE(red(50, 150));
    EXPECT_FALSE(red(150, 150));
    backend.video().Present();
}

TEST(SdlAudioTest, TheDeviceThreadPlaysWhatTheMixerMixes) {
    char path[] = "/tmp/kids_audio_XXXXXX";
    // mkstemp fills in the X characters and creates the file. The descriptor is closed at once
    // because SDL opens the file again by its name.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", path);

    auto mixer = std::make_shared<engine::SoftwareMixer>();
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Open(mixer, {48000, 512})) << SDL_GetError();
    // The rate the device really runs at, which need not be the one requested. Building the clip
    // at this rate lets each clip frame become exactly one output frame; a tenth of a second is
    // 4,800 frames at 48,000 Hz.
    const int rate = audio.SampleRate();
    const size_t frames = static_cast<size_t>(rate) / 10;
    engine::VoiceStart start;
    start.owner = {1, "Speaker"};
    // 16384 / 32768 = 0.5, the sample value searched for in the file below.
    start.clip = engine::MakeConstant(16384, frames, rate);  // half of full scale
    mixer->Start(start);

    // The disk driver runs in real time; give it plenty of room.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits for 4,096 frames beyond the clip, so that its end is mixed too and anything sounding
    // after it would be recorded. The deadline keeps a stuck device from hanging the test.
    while (audio.FramesMixed() < frames + 4096 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Closing ends the device's writing, so the file is complete before it is read.
    audio.Close();
    EXPECT_EQ(mixer->ActiveVoices(), 0u);

    // The disk driver writes bare samples without a header, so the file can be read as a plain run
    // of floats.
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    std::remove(path);
    size_t half = 0, loud = 0;
    for (float v : samples) {
        if (std::fabs(v - 0.5f) < 1e-3f) ++half;
        if (std::fabs(v) > 1e-3f) ++loud;
    }
    EXPECT_EQ(half, frames * 2);  // both channels, every frame of the clip, nothing else
    // Every sample that is not silent must be one of the 0.5 samples, which rules out fades,
    // clicks and a clip mixed twice.
    EXPECT_EQ(loud, half);
}

// Frame times to record and the number of them that must count as dropped.
struct StatsCase {
    std::vector<double> frames;  // seconds
    long long dropped;
};

// In the last row 0.1, 0.05 and 0.034 exceed 0.025 while 0.016 does not, which gives 3. The frame
// of 0.1 s spans six targets but still counts once.
const StatsCase kStatsCases[] = {
    {{0.016, 0.017, 0.016}, 0},
    {{0.016, 0.025, 0.0251}, 1},  // 1.5 x 1/60 is 25 ms: only beyond it is dropped
    {{0.1, 0.05, 0.016, 0.034}, 3},
};

TEST(FrameStatsTest, FramesBeyondOneAndAHalfTargetsCountAsDropped) {
    for (const StatsCase& c : kStatsCases) {
        platform::FrameStats stats(1.0 / 60.0);
        // The minimum starts far above any frame time in the table, so the first frame replaces
        // it.
        double sum = 0, max = 0, min = 1e9;
        for (double f : c.frames) {
            stats.Record(f);
            sum += f;
            max = std::max(max, f);
            min = std::min(min, f);
        }
        EXPECT_EQ(stats.Frames(), static_cast<long long>(c.frames.size()));
        EXPECT_EQ(stats.Dropped(), c.dropped);
        EXPECT_DOUBLE_EQ(stats.MeanSeconds(), sum / static_cast<double>(c.frames.size()));
        EXPECT_DOUBLE_EQ(stats.MaxSeconds(), max);
        EXPECT_DOUBLE_EQ(stats.MinSeconds(), min);
        EXPECT_NE(stats.Summary().find("dropped " + std::to_string(c.dropped)), std::string::npos);
    }
}

}  // namespace
