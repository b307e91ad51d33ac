#pragma once
// Geometry of images for the renderer: the covered part of an image's
// rectangle as a triangle list, built on the CPU (radial fills as a fan).
//
// Radial360 sweeps angles around the rectangle's centre measured in the
// rectangle's normalised space (so 1/8 from Top reaches a corner exactly,
// whatever the aspect). It starts at the origin's edge midpoint (Bottom,
// Right, Top, Left) and runs clockwise or counter-clockwise as seen on screen
// with y up: 0.25 from Bottom clockwise covers the lower-left quarter, 0.25
// from Bottom counter-clockwise the lower-right one.
// Horizontal fills grow from the origin edge (Left or Right) across x;
// Vertical ones from Bottom or Top across y.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/ui/image.h"

namespace engine {

struct UiVertex {
    Vec2 position;  // in the space of the rect given
    // Fraction across the drawn rect: (0, 0) lower-left, (1, 1) upper-right.
    // Map to a sprite with Sprite::Uv (mind v: sheets count it from the top).
    Vec2 uv;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // triangles, counter-clockwise
    bool Empty() const { return indices.empty(); }
    // Sum of the triangles' areas.
    float Area() const;
    // True when the point lies inside some triangle (edges included).
    bool Covers(Vec2 p) const;
};

// The filled part of a unit-square-normalised rect for a fill setting
// (amount clamped to 0..1; NaN as 0).
UiMesh BuildFillMesh(FillMethod method, int origin, bool clockwise, float amount, Rect rect);
// The rect an image is drawn in: rect itself, or with preserveAspect the
// largest centred rect of the sprite's aspect.
Rect ImageDrawRect(const Image& image, Rect rect);
// The image's triangles in rect (usually its RectData.worldRect): a quad for
// Simple, the filled part for Filled.
UiMesh BuildImageMesh(const Image& image, Rect rect);

}  // namespace engine
