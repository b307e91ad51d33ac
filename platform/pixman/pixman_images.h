#pragma once
// Small helpers over pixman images: an owning handle, the conversions between
// the engine's straight-alpha RGBA bytes and pixman's premultiplied ARGB
// words, and the solid colours a draw is tinted with.
#include <pixman.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform {

// Owns one reference to a pixman image.
class PixmanImage {
  public:
    PixmanImage() = default;
    explicit PixmanImage(pixman_image_t* image) : image_(image) {}
    ~PixmanImage() { Reset(); }
    PixmanImage(PixmanImage&& other) noexcept : image_(std::exchange(other.image_, nullptr)) {}
    PixmanImage& operator=(PixmanImage&& other) noexcept {
        if (this != &other) {
            Reset();
            image_ = std::exchange(other.image_, nullptr);
        }
        return *this;
    }
    PixmanImage(const PixmanImage&) = delete;
    PixmanImage& operator=(const PixmanImage&) = delete;

    pixman_image_t* get() const { return image_; }
    explicit operator bool() const { return image_ != nullptr; }
    void Reset() {
        if (image_) pixman_image_unref(image_);
        image_ = nullptr;
    }

  private:
    pixman_image_t* image_ = nullptr;
};

// One straight-alpha RGBA pixel as a premultiplied ARGB word.
inline uint32_t PremultipliedArgb(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    auto mul = [a](uint8_t c) { return static_cast<uint32_t>((c * a + 127) / 255); };
    return (static_cast<uint32_t>(a) << 24) | (mul(r) << 16) | (mul(g) << 8) | mul(b);
}

// Straight RGBA rows (top first) into premultiplied ARGB words; opaque is set
// when every pixel has full alpha.
void RgbaToPremultiplied(const uint8_t* rgba, size_t pixelCount, uint32_t* out, bool& opaque);
// Premultiplied ARGB words back to straight RGBA bytes.
void PremultipliedToRgba(const uint32_t* argb, size_t pixelCount, uint8_t* out);

// A solid source or mask of the colour, premultiplied as pixman expects.
PixmanImage SolidImage(engine::DrawColor color);

// Maps destination pixels to source texels: u = m[0] x + m[1] y + m[2], v
// likewise with m[3..5].
pixman_transform_t MakeTransform(const double* m);

}  // namespace platform
