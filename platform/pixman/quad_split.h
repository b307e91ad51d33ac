#pragma once
// Finds the axis-aligned rectangles among a command's triangles, so the
// software renderer can copy them as rectangles (several times faster than
// rasterising two triangles) and rasterise only what is left, in runs of one
// colour and one texture mapping. Each rectangle and each run is drawn on its
// own, which is what lets a frame draw again only the ones that changed.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform {

// A rectangle two triangles make: pixels top-left origin, x0 < x1, y0 < y1;
// texture coordinates at the (x0, y0) and (x1, y1) corners (u0 > u1 when the
// picture is mirrored).
struct RectQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    engine::DrawColor color;
};

// Walks the triangles (index triples into v) in order and hands each pair
// that forms a uniformly coloured rectangle, with a texture mapping along the
// axes whose edges fall on whole texels of a texW x texH texture (any mapping
// when texW is 0: no texture), to onRect; runs of the other triangles go to
// onTriangles as (first index, index count).
void SplitQuads(const engine::DrawVertex* v, const uint32_t* indices, uint32_t indexCount, int texW,
                int texH, const std::function<void(const RectQuad&)>& onRect,
                const std::function<void(uint32_t first, uint32_t count)>& onTriangles);

// Triangles filled together: one colour and, with a texture, one mapping.
struct TriangleRun {
    std::vector<uint32_t> triangles;  // the first index of each, in order
    engine::DrawColor color;
    double map[6] = {};  // destination pixels to texels: u = m0 x + m1 y + m2, v likewise
};

// The affine map taking the triangle's positions to the texels of a
// texW x texH texture; false when the triangle has no area.
bool TriangleMap(const engine::DrawVertex& p0, const engine::DrawVertex& p1,
                 const engine::DrawVertex& p2, int texW, int texH, double* m);

// Groups count indices (first onwards, triples into v) into runs for onRun,
// in order, leaving out triangles without area. texW 0: no texture. `run` is
// the memory each run is handed in.
void SplitRuns(const engine::DrawVertex* v, const uint32_t* indices, uint32_t first, uint32_t count,
               int texW, int texH, TriangleRun& run,
               const std::function<void(const TriangleRun&)>& onRun);

}  // namespace platform
