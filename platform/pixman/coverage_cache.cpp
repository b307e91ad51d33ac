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

}  // namespace

PixmanImage MakeCoverage(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box) {
    PixmanImage coverage(
        pixman_image_create_bits(PIXMAN_a8, box.Width(), box.Height(), nullptr, 0));
    if (coverage)
        pixman_add_triangles(coverage.get(), -box.x0, -box.y0, static_cast<int>(triangles.size()),
                             triangles.data());
    return coverage;
}

uint64_t CoverageCache::Hash(const std::vector<pixman_triangle_t>& triangles, const PixelBox& box) {
    // FNV-1a over the fixed-point corners and the box.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](int32_t v) {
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
    if (bytes_ + bytes > budget_) {
        spare_ = std::move(coverage);
        return spare_.get();
    }
    bytes_ += bytes;
    Entry& entry =
        entries_.emplace(hash, Entry{triangles, box, std::move(coverage), bytes, true})->second;
    return entry.coverage.get();
}

void CoverageCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.drawn) {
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
    bytes_ = 0;
    spare_.Reset();
}

}  // namespace platform
