#pragma once
// Antialiased coverage of runs of triangles, kept while frames go on drawing
// the same run at the same place. Working out coverage is the dear part of a
// large shape (every pixel row is sampled many times), and a still outline
// behind a moving finger is drawn again each frame its box is damaged.
//
// A coverage is made for the whole part of the run that can show, not only
// the damaged part, so the next frame finds it whatever is damaged then. A
// run not drawn in a frame is dropped at the end of it.
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/pixman/frame_damage.h"
#include "platform/pixman/pixman_images.h"

namespace platform {

class CoverageCache {
  public:
    explicit CoverageCache(size_t budgetBytes) : budget_(budgetBytes) {}

    // The 8-bit coverage of the triangles over `box` (frame pixels), made
    // when it is not kept; null only when it cannot be allocated.
    pixman_image_t* Get(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box);
    void EndFrame();
    void Clear();

    size_t Bytes() const { return bytes_; }
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::vector<pixman_triangle_t> triangles;
        PixelBox box;
        PixmanImage coverage;
        size_t bytes = 0;
        bool drawn = false;  // in this frame
    };
    static uint64_t Hash(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box);

    size_t budget_;
    size_t bytes_ = 0;
    std::unordered_multimap<uint64_t, Entry> entries_;
    PixmanImage spare_;  // the last coverage made past the budget
};

// The coverage of the triangles over `box`, made afresh.
PixmanImage MakeCoverage(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box);

}  // namespace platform
