/*
 * Converts pictures between straight-alpha RGBA bytes and premultiplied ARGB words, and builds the
 * solid colours and affine transforms that drawing hands to pixman.
 */
#include "platform/pixman/pixman_images.h"

namespace platform {

void RgbaToPremultiplied(const uint8_t* rgba, size_t pixelCount, uint32_t* out, bool& opaque) {
    uint8_t allAlpha = 255;
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgba + i * 4;
        // The AND stays 255 only while each alpha is 255; an empty picture counts as opaque.
        allAlpha &= p[3];
        out[i] = p[3] == 255 ? (0xff000000u | (static_cast<uint32_t>(p[0]) << 16) |
                                (static_cast<uint32_t>(p[1]) << 8) | p[2])
                             : PremultipliedArgb(p[0], p[1], p[2], p[3]);
    }
    opaque = allAlpha == 255;
}

void PremultipliedToRgba(const uint32_t* argb, size_t pixelCount, uint8_t* out) {
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint32_t p = argb[i];
        const uint32_t a = p >> 24;
        uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Alpha 0 would divide by zero, and alpha 255 leaves the channels as they are.
        if (a != 255 && a != 0) {
            auto un = [a](uint32_t c) {
                // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
                // A channel greater than its alpha would pass 255, hence the cap.
                const uint32_t v = (c * 255 + a / 2) / a;
                return v > 255 ? 255u : v;
            };
            r = un(r);
            g = un(g);
            b = un(b);
        }
        uint8_t* o = out + i * 4;
        o[0] = static_cast<uint8_t>(r);
        o[1] = static_cast<uint8_t>(g);
        o[2] = static_cast<uint8_t>(b);
        o[3] = static_cast<uint8_t>(a);
    }
}

PixmanImage SolidImage(engine::DrawColor color) {
    const uint32_t argb = PremultipliedArgb(color.r, color.g, color.b, color.a);
    // 16 bits a channel: the 8-bit value repeated gives exactly that value back.
    auto wide = [](uint32_t c) { return static_cast<uint16_t>(c * 257); };
    const pixman_color_t c{wide((argb >> 16) & 0xff), wide((argb >> 8) & 0xff), wide(argb & 0xff),
                           wide(argb >> 24)};
    return PixmanImage(pixman_image_create_solid_fill(&c));
}

pixman_transform_t MakeTransform(const double* m) {
    pixman_transform_t t;
    // The last row stays 0, 0, 1 from the identity, which keeps the map affine.
    pixman_transform_init_identity(&t);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            t.matrix[row][col] = pixman_double_to_fixed(m[row * 3 + col]);
    return t;
}

}  // namespace platform
