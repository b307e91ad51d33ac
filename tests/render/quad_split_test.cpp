// Which triangle pairs the software path may copy as rectangles.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pixman/quad_split.h"

namespace {

using engine::DrawVertex;

// Each row is one index list with the split it must give. In every row rects * 6 + triangles
// equals indices.size(), so no index may be lost or drawn twice: the last row has 6 + 3 = 9.
struct SplitCase {
    const char* name;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // Passed as both width and height; 0 means a draw without texture, where whole texels no
    // longer matter.
    int texW;
    int rects;           // rectangles found
    uint32_t triangles;  // indices left to rasterise
};

constexpr engine::DrawColor kC{10, 20, 30, 255};
// One step of blue away from kC: even the smallest colour difference must keep a pair out of the
// rectangles.
constexpr engine::DrawColor kOther{10, 20, 31, 255};

// A 4x4-texel texture: 0.25 is a whole texel.
std::vector<DrawVertex> Box(float u0 = 0, float u1 = 1, engine::DrawColor last = kC) {
    // The corners run around the box from the lower left, so 0-2 and 1-3 are the diagonals. With
    // u1 = 0.3 the cut ends at 0.3 * 4 = 1.2 texels, between two of them.
    return {{{10, 20}, kC, {u0, 1}},
            {{30, 20}, kC, {u1, 1}},
            {{30, 5}, kC, {u1, 0}},
            {{10, 5}, last, {u0, 0}}};
}

TEST(QuadSplitTest, OnlyTrueAxisAlignedRectanglesAreCopied) {
    std::vector<DrawVertex> rotated = Box();
    // The right edge now runs from x 30 to x 31, so it slants.
    rotated[2].position.x = 31;
    const SplitCase cases[] = {
        {"quad", Box(), {0, 1, 2, 0, 2, 3}, 4, 1, 0},
        {"quad, other diagonal", Box(), {0, 1, 3, 1, 2, 3}, 4, 1, 0},
        {"two triangles on one half", Box(), {0, 1, 2, 1, 2, 0}, 4, 0, 6},
        {"same half, fourth corner unused", Box(), {0, 1, 2, 0, 1, 2}, 4, 0, 6},
        {"two triangles overlapping", Box(), {0, 1, 2, 1, 2, 3}, 4, 0, 6},
        {"not axis aligned", rotated, {0, 1, 2, 0, 2, 3}, 4, 0, 6},
        {"two colours", Box(0, 1, kOther), {0, 1, 2, 0, 2, 3}, 4, 0, 6},
        {"mirrored", Box(1, 0), {0, 1, 2, 0, 2, 3}, 4, 1, 0},
        {"between texels", Box(0, 0.3f), {0, 1, 2, 0, 2, 3}, 4, 0, 6},
        {"between texels without texture", Box(0, 0.3f), {0, 1, 2, 0, 2, 3}, 0, 1, 0},
        {"quad then a lone triangle", Box(), {0, 1, 2, 0, 2, 3, 0, 1, 2}, 4, 1, 3},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        int rects = 0;
        // Index at which the next callback must start. In the last row the rectangle moves it to
        // 6, and the triangle run must then report first == 6.
        uint32_t triangles = 0, expectedNext = 0;
        bool ordered = true;
        platform::SplitQuads(
            c.vertices.data(), c.indices.data(), static_cast<uint32_t>(c.indices.size()), c.texW,
            c.texW,
            [&](const platform::RectQuad& q) {
                // Every accepted row uses the same box, so one set of edges fits all. The u values
                // are left out because the mirrored row swaps them.
                ++rects;
                expectedNext += 6;
                EXPECT_EQ(q.x0, 10);
                EXPECT_EQ(q.x1, 30);
                EXPECT_EQ(q.y0, 5);
                EXPECT_EQ(q.y1, 20);
                EXPECT_EQ(q.v0, 0);  // v at the top edge
                EXPECT_EQ(q.color, kC);
            },
            [&](uint32_t first, uint32_t count) {
                ordered = ordered && first == expectedNext;
                expectedNext += count;
                triangles += count;
            });
        EXPECT_EQ(rects, c.rects);
        EXPECT_EQ(triangles, c.triangles);
        EXPECT_TRUE(ordered);
    }
}

TEST(QuadSplitTest, MirroredRectanglesKeepTheirTextureDirection) {
    std::vector<DrawVertex> v = Box(1, 0);
    std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
    platform::RectQuad found;
    platform::SplitQuads(
        v.data(), idx.data(), 6, 4, 4, [&](const platform::RectQuad& q) { found = q; },
        [](uint32_t, uint32_t) {});
    // The mirroring shows in u alone: x0 stays the left edge and u0 is the value there, so u0 >
    // u1.
    EXPECT_EQ(found.u0, 1);  // at the left edge
    EXPECT_EQ(found.u1, 0);
}

}  // namespace
