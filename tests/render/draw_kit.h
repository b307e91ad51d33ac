#pragma once
// Hand-made draw lists for the renderer tests: axis-aligned quads and plain
// triangles.
#include <memory>

#include "engine/render/draw_list.h"
#include "engine/ui/sprite.h"

namespace drawkit {

// An axis-aligned quad from (x0, y0) to (x1, y1) showing the sheet's uv box
// (no sheet: the colour alone).
inline void Quad(engine::DrawList& list, float x0, float y0, float x1, float y1,
                 engine::DrawColor color,
                 const std::shared_ptr<engine::SpriteSheet>& sheet = nullptr,
                 engine::Vec2 uv0 = {0, 0}, engine::Vec2 uv1 = {1, 1}) {
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const engine::Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    list.AddQuad(corners, uvs, color, sheet);
}

inline void Triangle(engine::DrawList& list, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c,
                     engine::DrawColor color) {
    const uint32_t base = list.Begin(nullptr);
    list.AddVertex(a, {0, 0}, color);
    list.AddVertex(b, {0, 0}, color);
    list.AddVertex(c, {0, 0}, color);
    list.AddTriangle(base, base + 1, base + 2);
}

}  // namespace drawkit
