/*
 * Stores triangles in flat arrays and groups them into commands by texture and clip. Begin opens
 * or continues a command, and the Add calls append to the last one, so Begin must run before any
 * vertex or triangle; AddQuad does this itself.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite.h"

namespace engine {

namespace {
uint8_t ToByte(float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    // Rounds to nearest: 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}
}  // namespace

DrawColor ToDrawColor(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void DrawList::Reset(int w, int h, Color clear) {
    width = w;
    height = h;
    clearColor = clear;
    vertices.clear();
    indices.clear();
    commands.clear();
    textures.clear();
    // Must follow the size assignments, since it reads width and height.
    ClearClip();
}

uint32_t DrawList::Begin(const std::shared_ptr<const SpriteSheet>& sheet) {
    TextureId id = sheet ? sheet->id : kWhiteTexture;
    // Only the last command can be continued, which preserves drawing order: sheets A, A, B, A
    // make three commands.
    if (commands.empty() || commands.back().texture != id || commands.back().clip != clip_) {
        if (sheet) textures.emplace(id, sheet);
        DrawCommand c;
        c.texture = id;
        c.clip = clip_;
        c.firstVertex = static_cast<uint32_t>(vertices.size());
        c.firstIndex = static_cast<uint32_t>(indices.size());
        commands.push_back(c);
    }
    return commands.back().vertexCount;
}

void DrawList::AddVertex(Vec2 position, Vec2 uv, DrawColor color) {
    vertices.push_back({position, color, uv});
    ++commands.back().vertexCount;
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
    commands.back().indexCount += 3;
}

void DrawList::AddQuad(const Vec2 corners[4], const Vec2 uvs[4], DrawColor color,
                       const std::shared_ptr<const SpriteSheet>& sheet) {
    uint32_t base = Begin(sheet);
    for (int i = 0; i < 4; ++i) AddVertex(corners[i], uvs[i], color);
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

}  // namespace engine
