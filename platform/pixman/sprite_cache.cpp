#include "platform/pixman/sprite_cache.h"

#include <functional>

namespace platform {

size_t ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    auto mix = [&h](uint64_t v) {
        h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.sx)) << 32) | static_cast<uint32_t>(k.sy));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.sw)) << 32) | static_cast<uint32_t>(k.sh));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.dw)) << 32) | static_cast<uint32_t>(k.dh));
    mix((static_cast<uint64_t>(k.tint.r) << 24 | static_cast<uint64_t>(k.tint.g) << 16 |
         static_cast<uint64_t>(k.tint.b) << 8 | k.tint.a)
            << 2 |
        (k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u));
    return h;
}

SpriteCache::Hit SpriteCache::Lookup(const ScaledKey& key) {
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    Hit hit;
    if (!fresh && entry.image) {
        hit.image = entry.image.get();
        hit.opaque = entry.opaque;
    } else {
        // Drawn in the frame before or earlier in this one: it is likely to stay.
        hit.keep = !fresh && SizeOf(key) + bytes_ <= budget_;
    }
    entry.lastDrawn = frame_;
    return hit;
}

pixman_image_t* SpriteCache::Keep(const ScaledKey& key, bool opaque) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.image) return nullptr;
    const size_t size = SizeOf(key);
    if (bytes_ + size > budget_) return nullptr;
    PixmanImage image(pixman_image_create_bits(PIXMAN_a8r8g8b8, key.dw, key.dh, nullptr, 0));
    if (!image) return nullptr;
    bytes_ += size;
    it->second.image = std::move(image);
    it->second.opaque = opaque;
    return it->second.image.get();
}

void SpriteCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Kept for a while undrawn: a frame draws again only what changed.
        if (it->second.lastDrawn + kFramesKept > frame_) {
            ++it;
            continue;
        }
        if (it->second.image) bytes_ -= SizeOf(it->first);
        it = entries_.erase(it);
    }
    ++frame_;
}

void SpriteCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

}  // namespace platform
