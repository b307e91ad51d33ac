/*
 * Gives each test its own world and offscreen SDL video, with helpers that build a UI scene and
 * turn it into pixels to probe. The helpers only change the world; nothing is drawn until Render
 * runs layout, draw list, drawing and read-back in that order. The draw list stays in a member, so
 * a test can inspect it or draw it again elsewhere. Frame lookups take engine coordinates and flip
 * y to reach rows stored from the top.
 */
#include "tests/render/render_fixture.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/log.h"
#include "platform/sdl/baked_font.h"

namespace rendertest {

std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    // Without the casts the uint8_t channels would print as characters.
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

Rgba Frame::At(int x, int y) const {
    // The result has alpha 0, so a probe outside the frame never equals kBlack.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // At height 100, y 0 reads stored row 99 and y 99 reads row 0.
    size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Rgba Frame::AtPoint(float x, float y) const {
    // A plain cast would turn -0.5 into 0 and read a real pixel; floor gives -1, which At treats
    // as outside.
    return At(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

int Frame::Count(const std::function<bool(int, int, Rgba)>& pred) const {
    int n = 0;
    // pred runs exactly once for each pixel, so a caller may also gather data in it, such as
    // bounds.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pred(x, y, At(x, y))) ++n;
    return n;
}

RenderFixture::RenderFixture() {
    engine::Log::Clear();
    if (!engine::DefaultFont()) {
        std::string error;
        EXPECT_TRUE(platform::UseBakedDefaultFont(error)) << error;
    }
    std::string error;
    platform::SdlVideoOptions options;
    options.offscreen = true;
    // Only a starting size: Render resizes the target for each frame.
    options.width = 64;
    options.height = 64;
    EXPECT_TRUE(video.Init(options, error)) << error;
}

RenderFixture::~RenderFixture() {
    video.Shutdown();
}

engine::GameObject& RenderFixture::MakeCanvas(const std::string& name) {
    engine::GameObject& o = world.CreateObject(name);
    o.rect();
    o.AddComponent<engine::Canvas>();
    return o;
}

engine::GameObject& RenderFixture::AddRect(engine::GameObject& parent, const std::string& name,
                                           engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                           engine::Vec2 anchoredPosition, engine::Vec2 sizeDelta) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    engine::RectData& r = o.rect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = anchoredPosition;
    r.sizeDelta = sizeDelta;
    return o;
}

engine::GameObject& RenderFixture::AddFull(engine::GameObject& parent, const std::string& name) {
    return AddRect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image& RenderFixture::AddImage(engine::GameObject& o, engine::Color color) {
    engine::Image& image = o.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

Frame RenderFixture::Render(int width, int height) {
    // The size must be set before layout, and layout must be done before the draw list is built
    // from it.
    world.SetScreenSize(width, height);
    engine::LayoutUi(world);
    engine::BuildDrawList(world, list);
    std::string error;
    EXPECT_TRUE(video.ResizeOffscreen(width, height, error)) << error;
    video.Render(list);
    video.Present();
    // RENDER_TEST_PNG_DIR=dir keeps every frame for a look.
    if (const char* dir = std::getenv("RENDER_TEST_PNG_DIR")) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The fixture is new for each test, so numbering restarts at 1: a test's second frame ends
        // in ".2.png".
        std::string path = std::string(dir) + "/" + info->test_suite_name() + "." + info->name() +
                           "." + std::to_string(++frameNumber_) + ".png";
        EXPECT_TRUE(video.SavePng(path, error)) << error;
    }
    Frame f;
    f.rgba = video.ReadPixels(f.width, f.height);
    EXPECT_EQ(f.width, width);
    EXPECT_EQ(f.height, height);
    return f;
}

}  // namespace rendertest
