#pragma once
// Bilinear samples of an 8-bit alpha picture under an affine map, taken the
// way pixman takes them (pixel centres, 16.16 fixed point, 7-bit weights,
// edge texels repeated outwards), so they match its other paths. Pixman
// itself has no fast path for a scaled or turned 8-bit source: its general
// path is several times slower than this loop.
#include <pixman.h>

#include <cstdint>

namespace platform {

struct AlphaPicture {
    const uint8_t* data = nullptr;
    int stride = 0;  // bytes from one row to the next
    int width = 0, height = 0;
};

// a * b / 255 rounded, as pixman multiplies 8-bit channels.
inline uint8_t MulAlpha(uint8_t a, uint8_t b) {
    const uint32_t t = static_cast<uint32_t>(a) * b + 0x80;
    return static_cast<uint8_t>(((t >> 8) + t) >> 8);
}

// Fills width x height alphas of out (rows outStride bytes apart): the pixel
// at (x0 + i, y0 + j) of the map's destination space, sampled from the picture.
// With weights (width x height of them, rows weightStride apart) each sample
// is multiplied by its weight, and those of weight 0 are not taken at all.
void SampleAlpha(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0,
                 int width, int height, uint8_t* out, int outStride,
                 const uint8_t* weights = nullptr, int weightStride = 0);
// The same in plain C++ alone, as it runs on CPUs without SSE2: SampleAlpha
// samples along the axes with SSE2 where the compiler targets it.
void SampleAlphaPlain(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0,
                      int width, int height, uint8_t* out, int outStride,
                      const uint8_t* weights = nullptr, int weightStride = 0);
}  // namespace platform
