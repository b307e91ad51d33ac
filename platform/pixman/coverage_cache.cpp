/*
 * Keeps 8-bit coverage masks of triangle runs from one frame to the next, found by a hash of the
 * fixed-point corners and the box and then confirmed by comparing both in full. Get hands back a
 * kept mask or has MakeCoverage work one out, which takes a short cut for a rectangle made of two
 * triangles and pixman's rasteriser for the rest. A hit or an insertion marks the entry as drawn;
 * EndFrame drops entries without that mark and clears it on the others, so it belongs after a
 * frame's last draw.
 */
#include "platform/pixman/coverage_cache.h"

#include <cstring>

namespace platform {
namespace {

bool SameBox(const PixelBox& a, const PixelBox& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

bool SameTriangles(const std::vector<pixman_triangle_t>& a,
                   const std::vector<pixman_triangle_t>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
}

bool SamePoint(const pixman_point_fixed_t& a, const pixman_point_fixed_t& b) {
    return a.x == b.x && a.y == b.y;
}

// Two triangles that split an axis-aligned rectangle along a diagonal; its
// corners when they do.
bool SplitRectangle(const std::vector<pixman_triangle_t>& t, pixman_fixed_t& x0, pixman_fixed_t& y0,
                    pixman_fixed_t& x1, pixman_fixed_t& y1) {
    if (t.size() != 2) return false;
    const pixman_point_fixed_t p[6] = {t[0].p1, t[0].p2, t[0].p3, t[1].p1, t[1].p2, t[1].p3};
    x0 = x1 = p[0].x;
    y0 = y1 = p[0].y;
    // Gathers at most two values on each axis, the lesser in x0 or y0. With x of 0, 10, 0 the pair
    // becomes 0 and 10; a later 5 matches neither while the pair is already full, so the shape is
    // refused.
    for (const pixman_point_fixed_t& q : p) {
        if (q.x != x0 && q.x != x1) {
            if (x0 != x1) return false;
            (q.x < x0 ? x0 : x1) = q.x;
        }
        if (q.y != y0 && q.y != y1) {
            if (y0 != y1) return false;
            (q.y < y0 ? y0 : y1) = q.y;
        }
    }
    if (x0 == x1 || y0 == y1) return false;
    // Each triangle three different corners; the two share exactly two,
    // and those are opposite.
    for (int k = 0; k < 2; ++k)
        if (SamePoint(p[k * 3], p[k * 3 + 1]) || SamePoint(p[k * 3 + 1], p[k * 3 + 2]) ||
            SamePoint(p[k * 3], p[k * 3 + 2]))
            return false;
    int shared = 0;
    pixman_point_fixed_t both[2];
    for (int i = 0; i < 3; ++i)
        for (int j = 3; j < 6; ++j)
            if (SamePoint(p[i], p[j]) && shared < 2) both[shared++] = p[i];
    return shared == 2 && both[0].x != both[1].x && both[0].y != both[1].y;
}

// The coverage of a rectangle split in two triangles, from two lines of it:
// the rasteriser's edges are straight along the axes, so a pixel covered in
// part both ways takes the product of its row's and its column's parts (a
// full pixel is 15 rows of 17 samples) and any other takes the one that is
// partial. Only the row and the column are rasterised.
bool RectangleCoverage(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box,
                       pixman_image_t* coverage) {
    pixman_fixed_t x0, y0, x1, y1;
    if (!SplitRectangle(triangles, x0, y0, x1, y1)) return false;
    // A row and a column the rectangle covers whole.
    const int row = pixman_fixed_to_int(pixman_fixed_ceil(y0));
    const int column = pixman_fixed_to_int(pixman_fixed_ceil(x0));
    // Both lines must be whole pixels inside the rectangle. From x 2.25 to 3.75 the column is 3,
    // but it ends at 4, past 3.75, so the general rasteriser takes over.
    if (pixman_int_to_fixed(row + 1) > y1 || pixman_int_to_fixed(column + 1) > x1) return false;
    // With no memory given, pixman allocates the pixels zeroed, which the adding below starts
    // from.
    PixmanImage across(pixman_image_create_bits(PIXMAN_a8, box.Width(), 1, nullptr, 0));
    PixmanImage down(pixman_image_create_bits(PIXMAN_a8, 1, box.Height(), nullptr, 0));
    if (!across || !down) return false;
    // The offsets bring the chosen row to y 0 and the box's left edge to x 0. As that row is
    // covered from top to bottom, what is left in each pixel is its column's part alone.
    pixman_add_triangles(across.get(), -box.x0, -row, 2, triangles.data());
    pixman_add_triangles(down.get(), -column, -box.y0, 2, triangles.data());
    const auto* columns = reinterpret_cast<const uint8_t*>(pixman_image_get_data(across.get()));
    const auto* rows = reinterpret_cast<const uint8_t*>(pixman_image_get_data(down.get()));
    // One pixel wide, yet its rows are padded to 4 bytes, so they are stepped by the stride.
    const int rowStride = pixman_image_get_stride(down.get());
    auto* out = reinterpret_cast<uint8_t*>(pixman_image_get_data(coverage));
    const int stride = pixman_image_get_stride(coverage);
    const size_t width = static_cast<size_t>(box.Width());
    for (int y = 0; y < box.Height(); ++y) {
        uint8_t* o = out + static_cast<size_t>(y) * stride;
        const uint8_t r = rows[static_cast<size_t>(y) * rowStride];
        if (r == 255) {
            std::memcpy(o, columns, width);
        } else if (r == 0) {
            std::memset(o, 0, width);
        } else {
            // Back to counts of samples: r of 136 is 8 of the 15 rows, a column value of 120 is 8
            // of the 17 samples across, and 8 * 8 gives 64.
            const int rowSamples = r / 17;
            for (size_t x = 0; x < width; ++x)
                o[x] = columns[x] == 255 ? r : static_cast<uint8_t>(columns[x] / 15 * rowSamples);
        }
    }
    return true;
}

}  // namespace

PixmanImage MakeCoverage(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box) {
    PixmanImage coverage(
        pixman_image_create_bits(PIXMAN_a8, box.Width(), box.Height(), nullptr, 0));
    // RectangleCoverage refuses before it writes anything, so the general path still adds to a
    // zeroed mask. The negative offsets put the box's corner at the mask's origin.
    if (coverage && !RectangleCoverage(triangles, box, coverage.get()))
        pixman_add_triangles(coverage.get(), -box.x0, -box.y0, static_cast<int>(triangles.size()),
                             triangles.data());
    return coverage;
}

uint64_t CoverageCache::Hash(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box) {
    // FNV-1a over the fixed-point corners and the box.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int32_t v) {
        // Through uint32_t first, so a negative coordinate is not sign-extended over the upper
        // half of the hash.
        h ^= static_cast<uint32_t>(v);
        h *= 1099511628211ull;
    };
    for (const pixman_triangle_t& t : triangles)
        for (const pixman_point_fixed_t& p : {t.p1, t.p2, t.p3}) {
            mix(p.x);
            mix(p.y);
        }
    for (int v : {box.x0, box.y0, box.x1, box.y1}) mix(v);
    return h;
}

// The cache goes on owning the image it returns. A kept one lasts until EndFrame or Clear drops
// it, a spare one only until the next mask past the budget replaces it, so it has to be drawn
// before Get is called again.
pixman_image_t* CoverageCache::Get(const std::vector<pixman_triangle_t>& triangles,
                                   const PixelBox& box) {
    const uint64_t hash = Hash(triangles, box);
    auto [first, last] = entries_.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SameBox(it->second.box, box) && SameTriangles(it->second.triangles, triangles)) {
            it->second.drawn = true;
            return it->second.coverage.get();
        }
    PixmanImage coverage = MakeCoverage(triangles, box);
    if (!coverage) return nullptr;
    const size_t bytes =
        static_cast<size_t>(pixman_image_get_stride(coverage.get())) * box.Height();
    // Nothing is evicted to make room: with 900 of 1000 bytes used, a mask of 200 goes to the
    // spare slot and is worked out again the next time it is asked for.
    if (bytes_ + bytes > budget_) {
        spare_ = std::move(coverage);
        return spare_.get();
    }
    bytes_ += bytes;
    Entry& entry =
        entries_.emplace(hash, Entry{triangles, box, std::move(coverage), bytes, true})->second;
    // Returned through the entry, since the local handle was emptied by the move.
    return entry.coverage.get();
}

void CoverageCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.drawn) {
            // The next frame has to draw it again for it to stay.
            it->second.drawn = false;
            ++it;
        } else {
            bytes_ -= it->second.bytes;
            it = entries_.erase(it);
        }
    }
    spare_.Reset();
}

void CoverageCache::Clear() {
    entries_.clear();
    // Goes with the entries; otherwise the budget would still count as spent.
    bytes_ = 0;
    spare_.Reset();
}

}  // namespace platform
