// Kept triangle coverage: the part of a coverage made over a large box is the
// coverage made over that part alone (so a kept one can serve any damage), a
// run is found again only at the same corners and box, one not drawn in a
// frame goes, and past the budget nothing is kept.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/pixman/coverage_cache.h"

namespace {

using platform::CoverageCache;
using platform::PixelBox;

pixman_point_fixed_t P(double x, double y) {
    return {pixman_double_to_fixed(x), pixman_double_to_fixed(y)};
}

// A thin turned bar as two triangles, like a stroke of an outline.
std::vector<pixman_triangle_t> Bar(double shift = 0) {
    return {{P(3.3 + shift, 40.8), P(9.9 + shift, 43.1), P(35.2 + shift, 2.6)},
            {P(3.3 + shift, 40.8), P(35.2 + shift, 2.6), P(28.7 + shift, 0.4)}};
}

uint8_t At(pixman_image_t* image, int x, int y) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixman_image_get_data(image));
    return bytes[static_cast<size_t>(y) * pixman_image_get_stride(image) + x];
}

// Rectangles split in two triangles (a bar filled part way) have their
// coverage made from one row and one column: it must be the rasteriser's own.
TEST(CoverageCache, ASplitRectangleHasTheRasterisersOwnCoverage) {
    uint32_t seed = 12345;
    auto next = [&seed](double most) {
        seed = seed * 1664525u + 1013904223u;
        return most * static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    int checked = 0, partial = 0;
    for (int i = 0; i < 400; ++i) {
        double x0 = 2 + next(20), y0 = 2 + next(20);
        if (i % 5 == 0) x0 = static_cast<int>(x0);  // edges on whole pixels too
        if (i % 7 == 0) y0 = static_cast<int>(y0) + 0.5;
        const double x1 = x0 + 0.3 + next(i % 3 == 0 ? 3 : 30);
        const double y1 = y0 + 0.3 + next(i % 4 == 0 ? 3 : 20);
        const pixman_point_fixed_t a = P(x0, y0), b = P(x1, y0), c = P(x1, y1), d = P(x0, y1);
        // Either diagonal, corners in any turn.
        std::vector<pixman_triangle_t> split;
        switch (i % 4) {
            case 0:
                split = {{a, b, c}, {a, c, d}};
                break;
            case 1:
                split = {{b, c, d}, {d, a, b}};
                break;
            case 2:
                split = {{c, a, b}, {d, c, a}};
                break;
            default:
                split = {{a, d, b}, {c, b, d}};
                break;
        }
        // Over all of it and beyond, and cut through the middle.
        for (const PixelBox box :
             {PixelBox{0, 0, 56, 46}, PixelBox{static_cast<int>(x0) + 1, static_cast<int>(y0), 40,
                                               static_cast<int>(y1) + 1}}) {
            platform::PixmanImage got = platform::MakeCoverage(split, box);
            platform::PixmanImage want(
                pixman_image_create_bits(PIXMAN_a8, box.Width(), box.Height(), nullptr, 0));
            ASSERT_TRUE(got && want);
            pixman_add_triangles(want.get(), -box.x0, -box.y0, 2, split.data());
            for (int y = 0; y < box.Height(); ++y)
                for (int x = 0; x < box.Width(); ++x) {
                    const uint8_t w = At(want.get(), x, y);
                    ASSERT_EQ(At(got.get(), x, y), w)
                        << "rectangle " << i << " at " << box.x0 + x << "," << box.y0 + y;
                    partial += w > 0 && w < 255;
                    ++checked;
                }
        }
    }
    EXPECT_GT(partial, checked / 50) << "the rectangles' edges were crossed";
}

TEST(CoverageCache, APartOfALargeCoverageIsTheCoverageOfThatPart) {
    const PixelBox whole{0, 0, 40, 48};
    platform::PixmanImage all = platform::MakeCoverage(Bar(), whole);
    ASSERT_TRUE(all);
    int partial = 0;
    for (const PixelBox part : {PixelBox{5, 7, 31, 29}, PixelBox{0, 33, 13, 48},
                                PixelBox{17, 0, 40, 11}, PixelBox{11, 19, 12, 20}}) {
        platform::PixmanImage alone = platform::MakeCoverage(Bar(), part);
        ASSERT_TRUE(alone);
        for (int y = part.y0; y < part.y1; ++y)
            for (int x = part.x0; x < part.x1; ++x) {
                const uint8_t want = At(all.get(), x - whole.x0, y - whole.y0);
                ASSERT_EQ(At(alone.get(), x - part.x0, y - part.y0), want)
                    << "at " << x << "," << y << " of the part from " << part.x0 << "," << part.y0;
                partial += want > 0 && want < 255;
            }
    }
    EXPECT_GT(partial, 20) << "the parts cross the bar's antialiased edges";
}

TEST(CoverageCache, ARunIsFoundAgainOnlyAtTheSameCornersAndBox) {
    CoverageCache cache(1 << 20);
    const PixelBox box{0, 0, 40, 48};
    pixman_image_t* first = cache.Get(Bar(), box);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(Bar(), box), first);
    EXPECT_NE(cache.Get(Bar(0.25), box), first) << "moved a quarter pixel";
    EXPECT_NE(cache.Get(Bar(), {0, 0, 40, 47}), first) << "another box";
    EXPECT_EQ(cache.Count(), 3u);
    // The moved bar's coverage is not the first one's.
    pixman_image_t* moved = cache.Get(Bar(0.25), box);
    bool differs = false;
    for (int y = 0; y < 48 && !differs; ++y)
        for (int x = 0; x < 40 && !differs; ++x) differs = At(moved, x, y) != At(first, x, y);
    EXPECT_TRUE(differs);
}

TEST(CoverageCache, ARunNotDrawnInAFrameGoes) {
    CoverageCache cache(1 << 20);
    const PixelBox box{0, 0, 40, 48};
    ASSERT_NE(cache.Get(Bar(), box), nullptr);
    ASSERT_NE(cache.Get(Bar(1), box), nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.Get(Bar(), box), nullptr);  // still drawn
    cache.EndFrame();
    EXPECT_EQ(cache.Count(), 1u);
    cache.EndFrame();
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(CoverageCache, PastTheBudgetCoverageIsMadeButNotKept) {
    const PixelBox box{0, 0, 40, 48};  // 40 bytes a row: 1920 bytes
    CoverageCache cache(2000);
    pixman_image_t* kept = cache.Get(Bar(), box);
    pixman_image_t* over = cache.Get(Bar(1), box);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_LE(cache.Bytes(), 2000u);
    EXPECT_GT(At(over, 20, 20), 0) << "the one past the budget is still worked out";
}

}  // namespace
