// A turned picture is one piece: the two triangles of a turned rectangle show
// its picture without a line along the edge they share, wherever on the
// frame it is and whichever way it is sampled.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/sprite.h"
#include "platform/pixman/pixman_renderer.h"

namespace {

// Many texels to a pixel: the corners' float rounding shows in the maps.
std::shared_ptr<const engine::SpriteSheet> OneColourSheet(float r, float g, float b) {
    return engine::MakeSolidSprite(256, 256, {r, g, b, 1})->sheet;
}

TEST(TurnedPicture, ShowsNoLineWhereItsTrianglesMeet) {
    struct Case {
        const char* what;
        std::shared_ptr<const engine::SpriteSheet> sheet;
        engine::DrawColor tint;
    } cases[] = {
        {"colour picture", OneColourSheet(1, 0, 0), {255, 255, 255, 255}},
        {"tinted colour picture", OneColourSheet(1, 0, 0), {255, 128, 255, 255}},
        {"white picture in a tint", OneColourSheet(1, 1, 1), {255, 0, 0, 255}},
    };
    const int w = 1200, h = 300;
    const float cx = 1130.37f, cy = 150.21f, hw = 41.3f, hh = 55.7f;
    for (const float degrees : {27.0f, -41.0f, 63.0f, 3.0f, -4.5f, 7.0f}) {
        const float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
        engine::Vec2 corners[4];
        const float local[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int i = 0; i < 4; ++i)
            corners[i] = {cx + local[i][0] * c - local[i][1] * s,
                          cy + local[i][0] * s + local[i][1] * c};
        // As a chain of float transforms leaves them: one corner a few
        // thousandths of a pixel off the exact rectangle.
        corners[3].x += 0.003f;
        corners[3].y -= 0.002f;
        const engine::Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Case& k : cases) {
            engine::DrawList list;
            list.Reset(w, h, {0, 0, 1, 1});
            list.AddQuad(corners, uvs, k.tint, k.sheet);
            platform::PixmanRenderer renderer;
            ASSERT_TRUE(renderer.Resize(w, h));
            renderer.Render(list);
            const std::vector<uint8_t> px = renderer.ReadPixels();
            // Along both diagonals, well inside the rectangle.
            for (int d = 0; d < 2; ++d)
                for (float t = 0.15f; t <= 0.85f; t += 0.01f) {
                    const engine::Vec2 from = corners[d], to = corners[d + 2];
                    const int x = static_cast<int>(from.x + (to.x - from.x) * t);
                    const int y = static_cast<int>(from.y + (to.y - from.y) * t);
                    const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                    ASSERT_EQ(std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                                  std::to_string(p[2]),
                              "255,0,0")
                        << k.what << " turned " << degrees << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
