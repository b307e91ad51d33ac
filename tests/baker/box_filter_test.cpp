// The box filter the emoji are scaled down with, on small made-up pictures.
#include <gtest/gtest.h>

#include "tools/baker/image.h"

using baker::BoxDownscale;
using baker::FitInSquare;
using baker::Image;
using baker::Rgba;

namespace {

// Builds tiny pictures with known values, scales them with BoxDownscale or FitInSquare and
// compares the result with averages worked out by hand. Grey fills an opaque picture row by row
// from a flat list, which must not be longer than the width times the height because the loop
// writes one pixel for each value. Comparisons of float pixels allow a small tolerance, while the
// transparency test goes from 8-bit colour and back and compares exact bytes.
Image Grey(int w, int h, std::vector<float> values) {
    Image img(w, h);
    for (size_t i = 0; i < values.size(); ++i) img.pixels[i] = {values[i], values[i], values[i], 1};
    return img;
}

TEST(BoxDownscale, WholeRatioAveragesEachBlock) {
    // 4x2 -> 2x1: each output pixel is the mean of a 2x2 block.
    Image src = Grey(4, 2,
                     {0.0f, 0.2f, 0.4f, 0.8f,  //
                      0.4f, 0.6f, 1.0f, 0.6f});
    Image out = BoxDownscale(src, 2, 1);
    ASSERT_EQ(out.width, 2);
    ASSERT_EQ(out.height, 1);
    // Left block: (0.0 + 0.2 + 0.4 + 0.6) / 4 = 0.3. Right block: (0.4 + 0.8 + 1.0 + 0.6) / 4 =
    // 0.7.
    EXPECT_NEAR(out.At(0, 0).r, 0.3f, 1e-5f);
    EXPECT_NEAR(out.At(1, 0).r, 0.7f, 1e-5f);
    EXPECT_NEAR(out.At(0, 0).a, 1.0f, 1e-5f);
}

TEST(BoxDownscale, PartlyCoveredPixelsCountByOverlap) {
    // 3 -> 2: each output covers 1.5 source pixels; the middle one is split in half.
    Image src = Grey(3, 1, {0.0f, 0.6f, 0.9f});
    Image out = BoxDownscale(src, 2, 1);
    // Comes to 0.3 / 1.5 = 0.2 here and 1.2 / 1.5 = 0.8 for the right pixel. Dividing by the
    // covered width keeps the weights adding up to one.
    EXPECT_NEAR(out.At(0, 0).r, (0.0f + 0.5f * 0.6f) / 1.5f, 1e-5f);
    EXPECT_NEAR(out.At(1, 0).r, (0.5f * 0.6f + 0.9f) / 1.5f, 1e-5f);
}

TEST(BoxDownscale, KeepsTheTotalOfEveryChannel) {
    // 7 to 3 and 5 to 2 are both uneven ratios, so source pixels are split along both axes.
    Image src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const float a = ((x * 3 + y * 5) % 7) / 6.0f;
            // Each colour is multiplied by alpha, so no channel exceeds it.
            src.At(x, y) = {a * ((x + y) % 3) / 2.0f, a * (x % 2), a * 0.5f, a};
        }
    Image out = BoxDownscale(src, 3, 2);
    // Each output pixel averages 35/6 source pixels, so the totals shrink by 6/35. A source pixel
    // counted twice or left out would shift them.
    const float areaRatio = (3.0f * 2.0f) / (7.0f * 5.0f);
    auto total = [](const Image& img) {
        Rgba sum;
        for (const Rgba& p : img.pixels) {
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
            sum.a += p.a;
        }
        return sum;
    };
    const Rgba before = total(src), after = total(out);
    EXPECT_NEAR(after.r, before.r * areaRatio, 1e-4f);
    EXPECT_NEAR(after.g, before.g * areaRatio, 1e-4f);
    EXPECT_NEAR(after.b, before.b * areaRatio, 1e-4f);
    EXPECT_NEAR(after.a, before.a * areaRatio, 1e-4f);
}

TEST(BoxDownscale, TransparentPixelsLendNoColour) {
    // Invisible red beside opaque blue: the average is half-transparent blue, not purple.
    const uint8_t straight[] = {255, 0, 0, 0, 0, 0, 255, 255};
    Image out = BoxDownscale(baker::FromStraight8(straight, 2, 1), 1, 1);
    const std::vector<uint8_t> bytes = baker::ToStraight8(out);
    // The red pixel has alpha 0 and adds nothing. Blue and alpha both average to 0.5, dividing one
    // by the other restores full blue, and an alpha of 127.5 rounds up to 128.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 255, 128}));
}

TEST(BoxDownscale, SameSizeChangesNothing) {
    Image src = Grey(3, 2, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    Image out = BoxDownscale(src, 3, 2);
    for (size_t i = 0; i < src.pixels.size(); ++i)
        EXPECT_NEAR(out.pixels[i].r, src.pixels[i].r, 1e-6f) << i;
}

TEST(FitInSquare, ScalesDownToTheRoomAndCentres) {
    // 8x4 into 6 with a margin of 1: the room is 4, so the picture becomes 4x2 at (1, 2).
    Image src = Grey(8, 4, std::vector<float>(32, 1.0f));
    Image out = FitInSquare(src, 6, 1);
    ASSERT_EQ(out.width, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The 4x2 picture fills columns 1 to 4 and rows 2 to 3, as (6 - 2) / 2 leaves two
            // empty rows above it.
            const bool inside = x >= 1 && x < 5 && y >= 2 && y < 4;
            EXPECT_NEAR(out.At(x, y).a, inside ? 1.0f : 0.0f, 1e-5f) << x << "," << y;
        }
}

TEST(FitInSquare, NeverScalesUp) {
    Image src = Grey(2, 2, {1, 1, 1, 1});
    Image out = FitInSquare(src, 8, 0);
    int opaque = 0;
    for (const Rgba& p : out.pixels) opaque += p.a > 0.5f;
    // Four opaque pixels mean the picture kept its 2x2 size. Centred in 8 it starts at (8 - 2) / 2
    // = 3, so its corners are (3, 3) and (4, 4).
    EXPECT_EQ(opaque, 4);
    EXPECT_NEAR(out.At(3, 3).a, 1.0f, 1e-6f);
    EXPECT_NEAR(out.At(4, 4).a, 1.0f, 1e-6f);
}

}  // namespace
