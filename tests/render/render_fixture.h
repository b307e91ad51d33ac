#pragma once
// Builds UI scenes in code and renders them offscreen with the SDL software
// renderer; pixels are probed in engine coordinates (lower-left origin, y up).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "platform/sdl/sdl_video.h"

namespace rendertest {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Prints as (r, g, b, a) in failure messages.
std::ostream& operator<<(std::ostream& os, const Rgba& c);

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

struct Frame {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first, as read back

    // The pixel whose lower-left corner is (x, y) in engine coordinates.
    Rgba At(int x, int y) const;
    // The pixel holding the engine point (pixel centres at .5).
    Rgba AtPoint(float x, float y) const;
    // Pixels (engine coordinates) for which pred holds.
    int Count(const std::function<bool(int x, int y, Rgba c)>& pred) const;
    bool operator==(const Frame& o) const {
        return width == o.width && height == o.height && rgba == o.rgba;
    }
};

class RenderFixture : public ::testing::Test {
  protected:
    RenderFixture();
    ~RenderFixture() override;

    // An overlay canvas drawing at one screen pixel per UI unit.
    engine::GameObject& MakeCanvas(const std::string& name = "Canvas");
    // A UI object under parent with the rectangle given by anchors and size.
    engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name,
                                engine::Vec2 anchorMin, engine::Vec2 anchorMax,
                                engine::Vec2 anchoredPosition, engine::Vec2 sizeDelta);
    // A UI object stretched over the parent's whole rectangle.
    engine::GameObject& AddFull(engine::GameObject& parent, const std::string& name);
    engine::Image& AddImage(engine::GameObject& o, engine::Color color);

    // Lays out the UI at this screen size, builds the draw list and renders it.
    Frame Render(int width, int height);

    engine::World world;
    engine::DrawList list;
    platform::SdlVideo video;

  private:
    int frameNumber_ = 0;
};

}  // namespace rendertest
