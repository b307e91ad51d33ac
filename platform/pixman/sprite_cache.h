#pragma once
// Scaled and tinted copies of sprite rectangles at the size and colour they
// are drawn (the part of them that shows), kept while frames go on drawing
// them. A picture drawn whole is kept the first time (drawing into the copy costs what drawing it
// anywhere does); one drawn in part is kept the second time. A copy drawn in only one frame is
// dropped at the end of the next, so a sprite animated in size or colour holds at most one frame's
// copies.
//
// White pictures (alpha only) are kept as 8-bit masks whatever their tint:
// the tint is laid through the mask each time it is drawn.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/draw_list.h"
#include "platform/pixman/pixman_images.h"

namespace platform {

struct ScaledKey {
    engine::TextureId texture = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // texel rectangle of the sheet
    int dw = 0, dh = 0;                  // drawn size in pixels
    int px = 0, py = 0, pw = 0, ph = 0;  // the part kept, within the drawn size
    bool flipX = false, flipY = false;
    engine::DrawColor tint;  // white for a mask
    bool operator==(const ScaledKey&) const = default;
};

struct ScaledKeyHash {
    size_t operator()(const ScaledKey& k) const;
};

class SpriteCache {
  public:
    explicit SpriteCache(size_t budgetBytes) : budget_(budgetBytes) {}

    struct Hit {
        pixman_image_t* image = nullptr;  // the kept copy, when there is one
        bool opaque = false;
        bool keep = false;  // no copy yet, but one pays: draw into Keep's image
    };
    // Notes the draw for this frame and says what to do with it; whole: the
    // picture is drawn entire (not cut by the frame or a clip).
    Hit Lookup(const ScaledKey& key, bool whole);
    // A new copy for the key (pw x ph, all zero, premultiplied ARGB or an
    // 8-bit mask) to draw into; null when it would go over the budget.
    pixman_image_t* Keep(const ScaledKey& key, bool opaque, bool mask);
    // Ends a frame: copies drawn in a single earlier frame, and what was not
    // drawn in the last kFramesKept frames, are dropped.
    void EndFrame();
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

    static constexpr uint64_t kFramesKept = 30;

  private:
    struct Entry {
        PixmanImage image;
        bool opaque = false;
        size_t bytes = 0;
        uint64_t firstDrawn = 0, lastDrawn = 0;
    };
    static size_t SizeOf(const ScaledKey& key, bool mask);

    // The same picture at any size and tint: what animation is noticed on.
    static uint64_t PictureOf(const ScaledKey& key);

    size_t budget_;
    size_t bytes_ = 0;
    std::unordered_map<uint64_t, uint64_t> animatedUntil_;  // by PictureOf, a frame
    uint64_t frame_ = 1;
    std::unordered_map<ScaledKey, Entry, ScaledKeyHash> entries_;
};

}  // namespace platform
