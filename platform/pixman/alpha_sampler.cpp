#include "platform/pixman/alpha_sampler.h"

#include <algorithm>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {
namespace {

constexpr pixman_fixed_t kHalf = pixman_fixed_1 / 2;

// The 7-bit weight of the fraction, as pixman takes it. Pixman's 8-bit
// weights are these doubled, so its bilinear sum is four times
//   (t0 (128 - wy) + b0 wy) (128 - wx) + (t1 (128 - wy) + b1 wy) wx
// and its result (the sum >> 16) is this >> 14. Each inner part is at most
// 255 * 128, so it fits a signed 16-bit lane.
inline int Weight7(pixman_fixed_t f) {
    return (f >> (16 - 7)) & 0x7f;
}

inline int Mix(int a, int b, int w) {
    return a * (128 - w) + b * w;
}

inline uint8_t Blend(int tl, int tr, int bl, int br, int wx, int wy) {
    return static_cast<uint8_t>(Mix(Mix(tl, bl, wy), Mix(tr, br, wy), wx) >> 14);
}

// Along the axes every row takes the same texels and weights in each column.
struct Columns {
    std::vector<int32_t> texel;   // the left texel of each column, counted from `first`
    std::vector<int16_t> weight;  // (128 - w, w) for each column's left and right texel
    int first = 0, count = 0;     // the texels the columns read
};

Columns MakeColumns(pixman_fixed_t u, pixman_fixed_t du, int width, int maxX) {
    Columns c;
    c.texel.resize(static_cast<size_t>(width));
    c.weight.resize(static_cast<size_t>(width) * 2);
    int lo = maxX, hi = 0;
    for (int i = 0; i < width; ++i, u += du) {
        const int x = pixman_fixed_to_int(u);
        const int left = std::clamp(x, 0, maxX), right = std::clamp(x + 1, 0, maxX);
        // Past an edge both texels are the edge one: all the weight on it.
        const int w = right == left ? 0 : Weight7(u);
        c.texel[static_cast<size_t>(i)] = left;
        c.weight[static_cast<size_t>(i) * 2] = static_cast<int16_t>(128 - w);
        c.weight[static_cast<size_t>(i) * 2 + 1] = static_cast<int16_t>(w);
        lo = std::min(lo, left);
        hi = std::max(hi, right);
    }
    for (int32_t& t : c.texel) t -= lo;
    c.first = lo;
    c.count = hi - lo + 1;
    return c;
}

// One row's vertical mixes of the texels the columns read, and one past the
// end (read only with weight 0).
void MixRows(const uint8_t* top, const uint8_t* bottom, int wy, int count, int16_t* out,
             bool simd) {
    int x = 0;
#if defined(__SSE2__)
    if (simd) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i wTop = _mm_set1_epi16(static_cast<int16_t>(128 - wy));
        const __m128i wBottom = _mm_set1_epi16(static_cast<int16_t>(wy));
        for (; x + 8 <= count; x += 8) {
            const __m128i t =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + x)), zero);
            const __m128i b = _mm_unpacklo_epi8(
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + x)), zero);
            const __m128i m = _mm_add_epi16(_mm_mullo_epi16(t, wTop), _mm_mullo_epi16(b, wBottom));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), m);
        }
    }
#else
    (void)simd;
#endif
    for (; x < count; ++x) out[x] = static_cast<int16_t>(Mix(top[x], bottom[x], wy));
    out[count] = out[count - 1];
}

// Finishes a row along the axes: each column's two mixes weighed together,
// times its weight when there are weights.
void FinishRow(const Columns& c, const int16_t* mixed, const uint8_t* w, int width, uint8_t* o,
               bool simd) {
    int i = 0;
#if defined(__SSE2__)
    if (simd) {
        auto pair = [&](int k) {
            const int16_t* m = mixed + c.texel[static_cast<size_t>(k)];
            return static_cast<int>(static_cast<uint16_t>(m[0]) |
                                    (static_cast<uint32_t>(static_cast<uint16_t>(m[1])) << 16));
        };
        const __m128i zero = _mm_setzero_si128();
        const __m128i round = _mm_set1_epi16(0x80);
        for (; i + 8 <= width; i += 8) {
            const __m128i lo = _mm_set_epi32(pair(i + 3), pair(i + 2), pair(i + 1), pair(i));
            const __m128i hi = _mm_set_epi32(pair(i + 7), pair(i + 6), pair(i + 5), pair(i + 4));
            const __m128i wlo =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.weight.data() + i * 2));
            const __m128i whi =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.weight.data() + i * 2 + 8));
            __m128i a = _mm_packs_epi32(_mm_srai_epi32(_mm_madd_epi16(lo, wlo), 14),
                                        _mm_srai_epi32(_mm_madd_epi16(hi, whi), 14));
            if (w) {
                // a * w / 255 rounded, as MulAlpha does it.
                const __m128i ws = _mm_unpacklo_epi8(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(w + i)), zero);
                const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, ws), round);
                a = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
            }
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o + i), _mm_packus_epi16(a, zero));
        }
    }
#else
    (void)simd;
#endif
    for (; i < width; ++i) {
        const int16_t* m = mixed + c.texel[static_cast<size_t>(i)];
        const uint8_t a = static_cast<uint8_t>((m[0] * c.weight[static_cast<size_t>(i) * 2] +
                                                m[1] * c.weight[static_cast<size_t>(i) * 2 + 1]) >>
                                               14);
        o[i] = w ? MulAlpha(a, w[i]) : a;
    }
}

void Sample(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0, int width,
            int height, uint8_t* out, int outStride, const uint8_t* weights, int weightStride,
            bool simd) {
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
        const Columns columns = MakeColumns(start(0).vector[0] - kHalf, du, width, maxX);
        std::vector<int16_t> mixed(static_cast<size_t>(columns.count) + 1);
        for (int row = 0; row < height; ++row) {
            const pixman_fixed_t v = start(row).vector[1] - kHalf;
            const int y = pixman_fixed_to_int(v);
            MixRows(rowAt(y) + columns.first, rowAt(y + 1) + columns.first, Weight7(v),
                    columns.count, mixed.data(), simd);
            const uint8_t* w =
                weights ? weights + static_cast<size_t>(row) * static_cast<size_t>(weightStride)
                        : nullptr;
            FinishRow(columns, mixed.data(), w, width,
                      out + static_cast<size_t>(row) * static_cast<size_t>(outStride), simd);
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
                a = Blend(top[0], top[1], bottom[0], bottom[1], Weight7(u), Weight7(v));
            } else {
                const int xa = std::clamp(x, 0, maxX), xb = std::clamp(x + 1, 0, maxX);
                const uint8_t* top = rowAt(y);
                const uint8_t* bottom = rowAt(y + 1);
                a = Blend(top[xa], top[xb], bottom[xa], bottom[xb], Weight7(u), Weight7(v));
            }
            o[i] = w ? MulAlpha(a, w[i]) : a;
        }
    }
}

}  // namespace

void SampleAlpha(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0,
                 int width, int height, uint8_t* out, int outStride, const uint8_t* weights,
                 int weightStride) {
    Sample(picture, map, x0, y0, width, height, out, outStride, weights, weightStride, true);
}

void SampleAlphaPlain(const AlphaPicture& picture, const pixman_transform_t& map, int x0, int y0,
                      int width, int height, uint8_t* out, int outStride, const uint8_t* weights,
                      int weightStride) {
    Sample(picture, map, x0, y0, width, height, out, outStride, weights, weightStride, false);
}

}  // namespace platform
