// A window's quick first frame: drawn in software onto the window's own
// surface before any renderer exists, then handed over to the renderer made
// after it, which must still find every picture's pixels to upload.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/log.h"
#include "engine/render/draw_list.h"
#include "engine/ui/sprite.h"
#include "engine/world.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_video.h"
#include "tests/kit/scoped_env.h"

namespace {

// A window with no display behind it.
struct DummyVideo : testkit::ScopedEnv {
    DummyVideo() : ScopedEnv("SDL_VIDEODRIVER", "dummy") {}
};

struct ReleaseAfterUpload {
    ReleaseAfterUpload() { engine::SetReleasePixelsAfterUpload(true); }
    ~ReleaseAfterUpload() { engine::SetReleasePixelsAfterUpload(false); }
};

std::shared_ptr<const engine::SpriteSheet> SolidSheet(float r, float g, float b) {
    return engine::MakeSolidSprite(4, 4, {r, g, b, 1})->sheet;
}

// The left half of a 40x20 frame in the sheet's colour, the rest cleared.
engine::DrawList HalfFrame(const std::shared_ptr<const engine::SpriteSheet>& sheet,
                           engine::Color clear) {
    engine::DrawList list;
    list.Reset(40, 20, clear);
    const engine::Vec2 corners[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list.AddQuad(corners, uvs, {255, 255, 255, 255}, sheet);
    return list;
}

SDL_Color SurfaceAt(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    SDL_Color c{0, 0, 0, 0};
    if (!s) return c;
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 word = 0;
    std::memcpy(&word, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(word, s->format, &c.r, &c.g, &c.b);
    return c;
}

std::string Rgb(SDL_Color c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
std::string RgbaAt(const std::vector<uint8_t>& px, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return px.size() < i + 4 ? "none"
                             : std::to_string(px[i]) + "," + std::to_string(px[i + 1]) + "," +
                                   std::to_string(px[i + 2]);
}

TEST(SurfaceFrame, TheFirstFrameShowsBeforeTheRendererAndTheRendererStillGetsThePictures) {
    DummyVideo dummy;
    ReleaseAfterUpload release;
    platform::SdlVideo video;
    platform::SdlVideoOptions options;
    options.width = 40;
    options.height = 20;
    options.vsync = false;
    options.quickFirstFrame = true;
    std::string error;
    ASSERT_TRUE(video.Init(options, error)) << error;
    ASSERT_TRUE(video.RendererPending());
    EXPECT_TRUE(video.IsSoftware());
    int w = 0, h = 0;
    video.OutputSize(w, h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);

    auto red = SolidSheet(1, 0, 0);
    const engine::DrawList list = HalfFrame(red, {0, 0, 1, 1});
    video.Render(list);
    video.Present();
    EXPECT_EQ(Rgb(SurfaceAt(video.Window(), 5, 10)), "255,0,0");
    EXPECT_EQ(Rgb(SurfaceAt(video.Window(), 30, 10)), "0,0,255");
    EXPECT_TRUE(red->HasPixels()) << "the renderer that follows has yet to upload them";

    ASSERT_TRUE(video.OpenRenderer(error)) << error;
    EXPECT_FALSE(video.RendererPending());
    video.Render(list);
    const std::vector<uint8_t> px = video.ReadPixels(w, h);
    ASSERT_EQ(w, 40);
    EXPECT_EQ(RgbaAt(px, w, 5, 10), "255,0,0") << "the picture reached the renderer";
    EXPECT_EQ(RgbaAt(px, w, 30, 10), "0,0,255");
    video.Present();
    EXPECT_FALSE(red->HasPixels()) << "freed once the renderer holds them";
}

// The window shows a cleared colour as it is, whatever its alpha, as a GPU
// renderer's clear does, and a half-transparent picture blended over it.
TEST(SurfaceFrame, ClearColoursShowStraightWhateverTheirAlpha) {
    DummyVideo dummy;
    struct Case {
        engine::Color clear;
        const char* shown;
        const char* blended;  // red at alpha 128 over it
    } cases[] = {{{0, 1, 0, 1}, "0,255,0", "128,127,0"},
                 {{0, 1, 0, 0.5f}, "0,255,0", "128,127,0"},
                 {{0, 0, 1, 0}, "0,0,255", "128,0,127"}};
    for (const Case& c : cases) {
        platform::SdlVideo video;
        platform::SdlVideoOptions options;
        options.width = 40;
        options.height = 20;
        options.quickFirstFrame = true;
        std::string error;
        ASSERT_TRUE(video.Init(options, error)) << error;
        engine::DrawList list = HalfFrame(SolidSheet(1, 0, 0), c.clear);
        for (engine::DrawVertex& v : list.vertices) v.color.a = 128;
        video.Render(list);
        video.Present();
        EXPECT_EQ(Rgb(SurfaceAt(video.Window(), 30, 10)), c.shown) << c.clear.a;
        EXPECT_EQ(Rgb(SurfaceAt(video.Window(), 5, 10)), c.blended) << c.clear.a;
    }
}

// The backend makes the renderer for the frame after the first, so the first
// stays readable (a screenshot of it) and counts as shown before that.
TEST(SurfaceFrame, TheBackendMakesTheRendererOnceTheFirstFrameIsShown) {
    DummyVideo dummy;
    engine::Log::Clear();
    engine::World world;
    platform::SdlBackend backend;
    platform::SdlBackendOptions options;
    options.video.width = 64;
    options.video.height = 48;
    options.video.vsync = false;
    options.video.quickFirstFrame = true;
    options.audio = false;
    std::string error;
    ASSERT_TRUE(backend.Init(options, world, error)) << error;
    EXPECT_EQ(world.ScreenWidth(), 64);
    EXPECT_TRUE(backend.video().RendererPending());
    EXPECT_FALSE(backend.FirstShown());
    backend.Present(world);
    EXPECT_TRUE(backend.FirstShown());
    int w = 0, h = 0;
    const std::vector<uint8_t> first = backend.video().ReadPixels(w, h);
    ASSERT_EQ(w, 64);
    EXPECT_EQ(RgbaAt(first, w, 10, 10), Rgb(SurfaceAt(backend.video().Window(), 10, 10)))
        << "what a screenshot reads is what the window shows";
    EXPECT_TRUE(backend.video().RendererPending());
    backend.Present(world);
    EXPECT_FALSE(backend.video().RendererPending());
    EXPECT_TRUE(engine::Log::Lines().empty());
}

}  // namespace
