#pragma once
// The draw list: what a frame looks like as plain data, for any backend to
// consume. Textured, coloured triangles grouped into commands that share a
// texture and a clip rectangle, drawn in order.
//
// Coordinates are framebuffer pixels with the origin at the top-left corner
// and y down, the way every backend's target is addressed (engine positions
// are lower-left, y up; BuildDrawList flips them). Texture coordinates are
// fractions of the texture with v counted from the top row, as sprite sheets
// store their pixels.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math.h"

namespace engine {

struct SpriteSheet;

struct DrawColor {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const DrawColor&) const = default;
};

// Rounds each channel of a 0..1 colour (clamped) to 0..255.
DrawColor ToDrawColor(Color c);

struct DrawVertex {
    Vec2 position;  // pixels, top-left origin
    DrawColor color;
    Vec2 uv;  // 0..1 of the texture, v from the top row
};

// Pixels, top-left origin: x, y is the top-left corner.
struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ClipRect&) const = default;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// 0 is the plain white texture (colour only); any other id is a sheet's id.
using TextureId = uint64_t;
constexpr TextureId kWhiteTexture = 0;

struct DrawCommand {
    TextureId texture = kWhiteTexture;
    ClipRect clip;
    // The command's own vertices and the triangles over them; indices count
    // from firstVertex, so a backend may hand over just this slice.
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
  public:
    int width = 0, height = 0;  // framebuffer size the list was built for
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    // Every sheet the commands name, by id, so a backend can upload a texture
    // the first time it meets the id and reuse it afterwards.
    std::unordered_map<TextureId, std::shared_ptr<const SpriteSheet>> textures;

    // Empties the list for a new frame of this size (keeps the allocations).
    void Reset(int width, int height, Color clear);

    // --- building ---
    // Sets the clip for what follows; the whole frame when none is set.
    void SetClip(ClipRect clip) { clip_ = clip; }
    ClipRect Clip() const { return clip_; }
    void ClearClip() { clip_ = {0, 0, width, height}; }
    // Starts (or continues) a command drawing with the sheet (null: white) and
    // the current clip. Returns the index, in the command's own numbering,
    // that the next added vertex will get.
    uint32_t Begin(const std::shared_ptr<const SpriteSheet>& sheet);
    void AddVertex(Vec2 position, Vec2 uv, DrawColor color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad from four corners given in order around it (either way round).
    void AddQuad(const Vec2 corners[4], const Vec2 uvs[4], DrawColor color,
                 const std::shared_ptr<const SpriteSheet>& sheet);

    size_t TriangleCount() const { return indices.size() / 3; }

  private:
    ClipRect clip_;
};

}  // namespace engine
