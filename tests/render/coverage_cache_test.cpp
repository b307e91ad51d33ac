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
