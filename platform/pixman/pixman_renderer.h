#pragma once
// Draws draw lists into a frame in memory with pixman: premultiplied ARGB,
// sprites scaled bilinearly and tinted, other triangles antialiased, each
// command inside its clip rectangle. Needs no display and gives the same
// pixels on every run and every machine pixman runs on.
//
// Axis-aligned rectangles snap to whole pixels; their scaled and tinted
// pictures are kept between frames while they are drawn unchanged (see
// SpriteCache), and only the parts of the frame whose commands changed are
// drawn again (see frame_damage.h); both give exactly the pixels of a fresh
// draw of the whole frame.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/pixman/coverage_cache.h"
#include "platform/pixman/frame_damage.h"
#include "platform/pixman/pixman_images.h"
#include "platform/pixman/quad_split.h"
#include "platform/pixman/sprite_cache.h"

namespace platform {

class PixmanRenderer {
  public:
    PixmanRenderer();
    ~PixmanRenderer();
    PixmanRenderer(const PixmanRenderer&) = delete;
    PixmanRenderer& operator=(const PixmanRenderer&) = delete;

    // A new frame of this size (keeps the textures); false when either side
    // is not positive or the frame cannot be allocated.
    bool Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Clears to the list's colour and draws its commands in order.
    void Render(const engine::DrawList& list);

    // The frame as straight-alpha RGBA bytes, top row first.
    std::vector<uint8_t> ReadPixels() const;
    // Row `y` of it (0 is the top) into Width() x 4 bytes, for a reader that
    // wants no copy of the whole frame.
    void ReadRow(int y, uint8_t* rgba) const;
    // The frame itself: premultiplied ARGB words, Width() to a row, top row first.
    const uint32_t* Frame() const { return frame_.data(); }

    // Whether a full-colour sheet's pixels may be freed once converted (when
    // the app allows it at all). A renderer that hands over to another one
    // that still has to upload them says no.
    void SetReleaseUploadedPixels(bool release) { releaseUploaded_ = release; }

    // Sheets converted so far and still alive.
    size_t TextureCount() const { return textures_.size(); }
    // Kept scaled pictures and their bytes.
    const SpriteCache& Cache() const { return cache_; }
    // Kept coverage of still triangles.
    const CoverageCache& Coverage() const { return coverage_; }

  private:
    struct Texture {
        std::vector<uint32_t> pixels;  // premultiplied ARGB, the image's memory
        // A white picture: its alphas, read in the sheet's own memory. No
        // colours are kept.
        bool alphaOnly = false;
        const uint8_t* alpha = nullptr;
        int alphaStride = 0;
        int width = 0, height = 0;
        bool opaque = false;
        std::weak_ptr<const engine::SpriteSheet> sheet;
    };

    const Texture* TextureFor(engine::TextureId id, const engine::DrawList& list);
    // A view of a texel rectangle of the texture, sampled bilinearly.
    static PixmanImage View(const Texture& texture, int x, int y, int width, int height);
    // Fills `into` from the texels of the texture under the map (destination
    // pixels to texels of that rectangle), from (x, y) of the map's
    // destination: tinted for a full-colour texture, the bare mask for a
    // white one. False when the texture cannot be read.
    static bool Colourise(const Texture& texture, const PixelBox& texels, const double* map,
                          engine::DrawColor tint, pixman_image_t* into, int x, int y);
    // Draws a made picture at `at` of the frame from its (x, y): a mask in
    // the tint, else the picture as it is.
    void LayOn(pixman_image_t* picture, bool mask, bool opaque, engine::DrawColor tint, int x,
               int y, const PixelBox& at);
    // Scratch memory as an image (an 8-bit mask or premultiplied ARGB).
    PixmanImage Scratch(bool mask, int width, int height);
    void DropDeadTextures();
    void DrawCommand(const engine::DrawList& list, const engine::DrawCommand& command,
                     const pixman_region32_t& damage);
    void DrawRect(const Texture* texture, engine::TextureId id, const RectQuad& quad);
    void DrawTriangles(const Texture* texture, const engine::DrawVertex* v, const uint32_t* indices,
                       uint32_t indexCount);
    void FillTriangles(const Texture* texture, const std::vector<pixman_triangle_t>& triangles,
                       engine::DrawColor color, const double* map);

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> frame_;
    bool releaseUploaded_ = true;
    PixmanImage target_;
    std::vector<uint32_t> scratch_;
    std::unordered_map<engine::TextureId, Texture> textures_;
    SpriteCache cache_;
    CoverageCache coverage_;
    std::vector<pixman_triangle_t> triangles_;
    TriangleRun run_;
    // The frame in memory is the drawing of these marks on this clear colour.
    bool frameValid_ = false;
    engine::DrawColor frameClear_;
    FrameMarks frameMarks_;
    PixelBox clip_;                // of the command being drawn, within the frame and the damage
    PixelBox shown_;               // of the command being drawn, within the frame
    std::vector<PixelBox> parts_;  // of clip_ that are drawn: the damage within the command's clip
};

}  // namespace platform
