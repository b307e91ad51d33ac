/*
 * Decides which drawn sprite pieces are worth keeping as ready pixman images within a byte budget.
 * A draw asks Lookup first, which records it in entries_ and returns the copy or advises making
 * one; Keep then attaches a blank image to that same entry for the caller to fill. EndFrame drops
 * what has gone unused and advances frame_, the clock every age here is measured on.
 */
#include "platform/pixman/sprite_cache.h"

#include <functional>

namespace platform {

size_t ScaledKeyHash::operator()(const ScaledKey& k) const {
    size_t h = std::hash<uint64_t>()(k.texture);
    auto mix = [&h](uint64_t v) {
        h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    // Going through uint32_t stops a negative value from spreading its sign over the upper half:
    // sx 1 and sy -1 pack to 0x00000001ffffffff.
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.sx)) << 32) | static_cast<uint32_t>(k.sy));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.sw)) << 32) | static_cast<uint32_t>(k.sh));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.dw)) << 32) | static_cast<uint32_t>(k.dh));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.px)) << 32) | static_cast<uint32_t>(k.py));
    mix((static_cast<uint64_t>(static_cast<uint32_t>(k.pw)) << 32) | static_cast<uint32_t>(k.ph));
    mix((static_cast<uint64_t>(k.tint.r) << 24 | static_cast<uint64_t>(k.tint.g) << 16 |
         static_cast<uint64_t>(k.tint.b) << 8 | k.tint.a)
            << 2 |
        (k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u));
    return h;
}

size_t SpriteCache::SizeOf(const ScaledKey& key, bool mask) {
    // Mask rows are padded to pixman's 4-byte steps.
    const size_t row =
        mask ? (static_cast<size_t>(key.dw) + 3) / 4 * 4 : static_cast<size_t>(key.dw) * 4;
    return row * static_cast<size_t>(key.dh);
}

// Hashes a key whose size, part, flip and tint are left at their defaults. Two pictures sharing a
// hash only delay the keeping of a copy.
uint64_t SpriteCache::PictureOf(const ScaledKey& key) {
    ScaledKey picture;
    picture.texture = key.texture;
    picture.sx = key.sx;
    picture.sy = key.sy;
    picture.sw = key.sw;
    picture.sh = key.sh;
    return ScaledKeyHash()(picture);
}

SpriteCache::Hit SpriteCache::Lookup(const ScaledKey& key, bool whole) {
    auto [it, fresh] = entries_.try_emplace(key);
    Entry& entry = it->second;
    Hit hit;
    if (!fresh && entry.image) {
        hit.image = entry.image.get();
        hit.opaque = entry.opaque;
    } else {
        // Drawn whole, or drawn before: it is likely to stay. The budget is
        // checked against the smaller, mask size; Keep checks the real one.
        if (whole && fresh) {
            auto animated = animatedUntil_.find(PictureOf(key));
            whole = animated == animatedUntil_.end() || animated->second <= frame_;
        }
        hit.keep = (whole || !fresh) && SizeOf(key, true) + bytes_ <= budget_;
    }
    if (fresh) entry.firstDrawn = frame_;
    entry.lastDrawn = frame_;
    return hit;
}

pixman_image_t* SpriteCache::Keep(const ScaledKey& key, bool opaque, bool mask) {
    auto it = entries_.find(key);
    // Lookup must have made the entry. An image already there is not replaced, since pointers to
    // it may be in use.
    if (it == entries_.end() || it->second.image) return nullptr;
    const size_t size = SizeOf(key, mask);
    if (bytes_ + size > budget_) return nullptr;
    PixmanImage image(
        pixman_image_create_bits(mask ? PIXMAN_a8 : PIXMAN_a8r8g8b8, key.dw, key.dh, nullptr, 0));
    if (!image) return nullptr;
    bytes_ += size;
    it->second.image = std::move(image);
    it->second.opaque = opaque;
    it->second.bytes = size;
    return it->second.image.get();
}

void SpriteCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // Kept for a while undrawn: a frame draws again only what changed.
        const bool stale = e.lastDrawn + kFramesKept <= frame_;
        // A copy made for a single frame's draws is most likely an animation's.
        const bool once = e.image && e.firstDrawn == e.lastDrawn && e.lastDrawn < frame_;
        if (!stale && !once) {
            ++it;
            continue;
        }
        // A copy drawn only in frame 5 goes at the end of frame 6 and marks its picture until 36:
        // a new size first drawn in frame 35 is not kept at once, one in frame 36 is.
        if (once) animatedUntil_[PictureOf(it->first)] = frame_ + kFramesKept;
        bytes_ -= e.bytes;
        it = entries_.erase(it);
    }
    for (auto it = animatedUntil_.begin(); it != animatedUntil_.end();)
        it = it->second <= frame_ ? animatedUntil_.erase(it) : std::next(it);
    ++frame_;
}

// Frees the images, so pointers from Lookup and Keep end here.
void SpriteCache::Clear() {
    entries_.clear();
    animatedUntil_.clear();
    bytes_ = 0;
}

}  // namespace platform
