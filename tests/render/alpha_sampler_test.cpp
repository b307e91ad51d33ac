// The 8-bit sampler gives exactly the alphas pixman itself gives for the same
// picture and map (scaled up and down, mirrored, turned, cut from a larger
// sheet with edge texels repeated), so masks made either way agree; weighted,
// each alpha is multiplied by its weight. Both the SSE2 sampler and the plain
// one other CPUs run.
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/pixman/alpha_sampler.h"
#include "platform/pixman/pixman_images.h"

namespace {

struct MapCase {
    const char* name;
    double m[6];  // u = m0 x + m1 y + m2, v = m3 x + m4 y + m5
};

TEST(AlphaSampler, GivesPixmansOwnBilinearAlphas) {
    // A 24 x 20 sheet with a 13 x 11 cut at (5, 4) whose rows are 24 bytes
    // apart; the sheet around the cut is opaque, which must never show.
    constexpr int kSheetW = 24, kSheetH = 20, kCutX = 5, kCutY = 4, kCutW = 13, kCutH = 11;
    std::vector<uint8_t> sheet(kSheetW * kSheetH, 255);
    for (int y = 0; y < kCutH; ++y)
        for (int x = 0; x < kCutW; ++x)
            sheet[(kCutY + y) * kSheetW + kCutX + x] =
                static_cast<uint8_t>((x * 37 + y * 91) % 251);
    std::vector<uint8_t> cut(kCutW * kCutH);
    for (int y = 0; y < kCutH; ++y)
        for (int x = 0; x < kCutW; ++x)
            cut[y * kCutW + x] = sheet[(kCutY + y) * kSheetW + kCutX + x];
    // Pixman's own reference: the cut alone in 4-byte rows, edges repeated.
    constexpr int kRefStride = (kCutW + 3) / 4 * 4;
    std::vector<uint8_t> refBits(kRefStride * kCutH, 0);
    for (int y = 0; y < kCutH; ++y)
        for (int x = 0; x < kCutW; ++x) refBits[y * kRefStride + x] = cut[y * kCutW + x];

    const double turn = 0.43, c = std::cos(turn), s = std::sin(turn);
    const MapCase cases[] = {
        {"up 7x", {1 / 7.0, 0, 0, 0, 1 / 7.0, 0}},
        {"down 3x", {3, 0, 0, 0, 2.5, 0}},
        {"uneven", {13 / 40.0, 0, 0.3, 0, 11 / 17.0, -0.2}},
        {"mirrored", {-13 / 29.0, 0, 13, 0, -11 / 23.0, 11}},
        {"turned", {c * 0.4, s * 0.4, -3, -s * 0.4, c * 0.4, 4}},
        {"turned and sheared", {0.31, 0.22, -2, -0.17, 0.52, 1.5}},
    };
    constexpr int kW = 41, kH = 37, kX0 = 3, kY0 = 5;
    using Sampler = void (*)(const platform::AlphaPicture&, const pixman_transform_t&, int, int,
                             int, int, uint8_t*, int, const uint8_t*, int);
    const std::pair<const char*, Sampler> samplers[] = {{"fastest", platform::SampleAlpha},
                                                        {"plain", platform::SampleAlphaPlain}};
    for (const auto& [samplerName, sample] : samplers)
        for (const MapCase& mc : cases) {
            SCOPED_TRACE(samplerName);
            const pixman_transform_t t = platform::MakeTransform(mc.m);
            pixman_image_t* src = pixman_image_create_bits(
                PIXMAN_a8, kCutW, kCutH, reinterpret_cast<uint32_t*>(refBits.data()), kRefStride);
            pixman_image_set_transform(src, &t);
            pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
            pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8, kW, kH, nullptr, 0);
            pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, kX0, kY0, 0, 0, 0, 0, kW,
                                     kH);
            const auto* want = reinterpret_cast<const uint8_t*>(pixman_image_get_data(dst));
            const int wantStride = pixman_image_get_stride(dst);

            std::vector<uint8_t> got(kW * kH, 0);
            sample({&sheet[kCutY * kSheetW + kCutX], kSheetW, kCutW, kCutH}, t, kX0, kY0, kW, kH,
                   got.data(), kW, nullptr, 0);
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (got[y * kW + x] != want[y * wantStride + x]) ++differing;
            EXPECT_EQ(differing, 0) << mc.name;

            // Weighted (a triangle's coverage): each sample times its weight.
            std::vector<uint8_t> weights(kW * kH), weighted(kW * kH, 77);
            for (int i = 0; i < kW * kH; ++i)
                weights[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : i * 29);
            sample({&sheet[kCutY * kSheetW + kCutX], kSheetW, kCutW, kCutH}, t, kX0, kY0, kW, kH,
                   weighted.data(), kW, weights.data(), kW);
            differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (weighted[y * kW + x] !=
                        platform::MulAlpha(want[y * wantStride + x], weights[y * kW + x]))
                        ++differing;
            EXPECT_EQ(differing, 0) << mc.name << " weighted";
            pixman_image_unref(src);
            pixman_image_unref(dst);
        }
}

TEST(AlphaSampler, MultipliesAlphasAsPixmanRounds) {
    struct Case {
        uint8_t a, b, want;
    };
    for (const Case& k : {Case{255, 255, 255}, Case{255, 0, 0}, Case{128, 128, 64},
                          Case{200, 100, 78}, Case{1, 255, 1}, Case{127, 2, 1}})
        EXPECT_EQ(platform::MulAlpha(k.a, k.b), k.want) << int(k.a) << " x " << int(k.b);
}

}  // namespace
