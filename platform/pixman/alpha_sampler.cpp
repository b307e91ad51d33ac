#include "platform/pixman/alpha_sampler.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr pixman_fixed_t kHalf = pixman_fixed_1 / 2;

// 8-bit weight of the fraction, through 7 bits as pixman does.
inline uint32_t Weight(pixman_fixed_t f) {
    return static_cast<uint32_t>((f >> (16 - 7)) & 0x7f) << 1;
}

inline uint8_t Blend(uint32_t tl, uint32_t tr, uint32_t bl, uint32_t br, uint32_t wx, uint32_t wy) {
    const uint32_t wxy = wx * wy;
    const uint32_t f =
        tl * ((256 - wx) * (256 - wy)) + tr * ((wx << 8) - wxy) + bl * ((wy << 8) - wxy) + br * wxy;
    return static_cast<uint8_t>(f >> 16);
}

}  // namespace

void SampleAlpha(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0,
                 int width, int height, uint8_t* out, int outStride, const uint8_t* weights,
                 int weightStride) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return;
    const int maxX = picture.width - 1, maxY = picture.height - 1;
    const auto rowAt = [&](int y) {
        return picture.data +
               static_cast<size_t>(std::clamp(y, 0, maxY)) * static_cast<size_t>(picture.stride);
    };
    // One pixel to the right moves the sample point by (du, dv).
    const pixman_fixed_t du = map.matrix[0][0], dv = map.matrix[1][0];
    auto start = [&](int row) {
        pixman_vector_t p{{pixman_int_to_fixed(x0) + kHalf, pixman_int_to_fixed(y0 + row) + kHalf,
                           pixman_fixed_1}};
        pixman_transform_point_3d(&map, &p);
        return p;
    };
    if (dv == 0 && map.matrix[0][1] == 0) {
        // Along the axes: each column's texels and weight are the same on every row.
        struct Column {
            int x1, x2;
            uint32_t w;
        };
        std::vector<Column> columns(static_cast<size_t>(width));
        pixman_fixed_t u = start(0).vector[0] - kHalf;
        for (int i = 0; i < width; ++i, u += du) {
            const int x = pixman_fixed_to_int(u);
            columns[static_cast<size_t>(i)] = {std::clamp(x, 0, maxX), std::clamp(x + 1, 0, maxX),
                                               Weight(u)};
        }
        for (int row = 0; row < height; ++row) {
            const pixman_fixed_t v = start(row).vector[1] - kHalf;
            const int y = pixman_fixed_to_int(v);
            const uint8_t* top = rowAt(y);
            const uint8_t* bottom = rowAt(y + 1);
            const uint32_t wy = Weight(v);
            uint8_t* o = out + static_cast<size_t>(row) * static_cast<size_t>(outStride);
            const uint8_t* w =
                weights ? weights + static_cast<size_t>(row) * static_cast<size_t>(weightStride)
                        : nullptr;
            for (int i = 0; i < width; ++i) {
                const Column& c = columns[static_cast<size_t>(i)];
                const uint8_t a = Blend(top[c.x1], top[c.x2], bottom[c.x1], bottom[c.x2], c.w, wy);
                o[i] = w ? MulAlpha(a, w[i]) : a;
            }
        }
        return;
    }
    for (int row = 0; row < height; ++row) {
        const pixman_vector_t p = start(row);
        pixman_fixed_t u = p.vector[0] - kHalf, v = p.vector[1] - kHalf;
        uint8_t* o = out + static_cast<size_t>(row) * static_cast<size_t>(outStride);
        const uint8_t* w =
            weights ? weights + static_cast<size_t>(row) * static_cast<size_t>(weightStride)
                    : nullptr;
        for (int i = 0; i < width; ++i, u += du, v += dv) {
            if (w && w[i] == 0) {
                o[i] = 0;
                continue;
            }
            const int x = pixman_fixed_to_int(u), y = pixman_fixed_to_int(v);
            uint8_t a;
            if (static_cast<unsigned>(x) < static_cast<unsigned>(maxX) &&
                static_cast<unsigned>(y) < static_cast<unsigned>(maxY)) {
                // Inside: no edge to repeat.
                const uint8_t* top =
                    picture.data + static_cast<size_t>(y) * static_cast<size_t>(picture.stride) + x;
                const uint8_t* bottom = top + picture.stride;
                a = Blend(top[0], top[1], bottom[0], bottom[1], Weight(u), Weight(v));
            } else {
                const int xa = std::clamp(x, 0, maxX), xb = std::clamp(x + 1, 0, maxX);
                const uint8_t* top = rowAt(y);
                const uint8_t* bottom = rowAt(y + 1);
                a = Blend(top[xa], top[xb], bottom[xa], bottom[xb], Weight(u), Weight(v));
            }
            o[i] = w ? MulAlpha(a, w[i]) : a;
        }
    }
}

}  // namespace platform
