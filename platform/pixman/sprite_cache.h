#pragma once
// Scaled and tinted copies of sprite rectangles at the size and colour they
// are drawn, kept while frames go on drawing them. A copy is made the second
// time a picture is drawn (in a later frame, or twice in one frame), so a
// sprite drawn once, or animated in size or colour, never pays for one.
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
    bool flipX = false, flipY = false;
    engine::DrawColor tint;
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
    // Notes the draw for this frame and says what to do with it.
    Hit Lookup(const ScaledKey& key);
    // A new copy for the key (dw x dh, premultiplied ARGB, all zero) to draw
    // into; null when it would go over the budget.
    pixman_image_t* Keep(const ScaledKey& key, bool opaque);
    // Ends a frame: copies not drawn in the last kFramesKept frames are dropped.
    void EndFrame();
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

    static constexpr uint64_t kFramesKept = 30;

  private:
    struct Entry {
        PixmanImage image;
        bool opaque = false;
        uint64_t lastDrawn = 0;
    };
    static size_t SizeOf(const ScaledKey& key) {
        return static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
    }

    size_t budget_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    std::unordered_map<ScaledKey, Entry, ScaledKeyHash> entries_;
};

}  // namespace platform
