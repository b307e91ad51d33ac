// The kept scaled pictures: whole pictures are kept at once, cut ones on
// their second draw; a copy of a single frame (an animation's) goes at the
// end of the next frame, one that frames go on drawing stays, and an animated
// picture stops making copies; the budget holds, counting masks at a byte a
// pixel.
#include <gtest/gtest.h>

#include "platform/pixman/sprite_cache.h"

namespace {

using platform::ScaledKey;
using platform::SpriteCache;

ScaledKey Key(int drawnWidth) {
    ScaledKey k;
    k.texture = 7;
    k.sw = k.sh = 16;
    k.dw = k.pw = drawnWidth;
    k.dh = k.ph = 10;
    return k;
}

TEST(SpriteCache, AWholePictureIsKeptAtOnceACutOneTheSecondTime) {
    SpriteCache cache(1 << 20);
    EXPECT_TRUE(cache.Lookup(Key(10), true).keep);
    EXPECT_FALSE(cache.Lookup(Key(20), false).keep);
    EXPECT_TRUE(cache.Lookup(Key(20), false).keep) << "drawn again";
    ASSERT_NE(cache.Keep(Key(10), false, false), nullptr);
    EXPECT_NE(cache.Lookup(Key(10), false).image, nullptr) << "a kept copy serves cut draws too";
}

TEST(SpriteCache, ACopyOfOneFrameGoesAndOneDrawnOnStays) {
    SpriteCache cache(1 << 20);
    for (int w : {10, 20}) {
        ASSERT_TRUE(cache.Lookup(Key(w), true).keep);
        ASSERT_NE(cache.Keep(Key(w), false, false), nullptr);
    }
    cache.EndFrame();
    EXPECT_NE(cache.Lookup(Key(10), true).image, nullptr);  // still on screen
    cache.EndFrame();                                       // 20 was an animation's frame
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 10u * 10 * 4);
    for (uint64_t f = 0; f < SpriteCache::kFramesKept; ++f) cache.EndFrame();
    EXPECT_EQ(cache.Count(), 0u) << "undrawn for a while";
    EXPECT_EQ(cache.Bytes(), 0u);
}

TEST(SpriteCache, AnAnimatedPictureStopsMakingCopies) {
    SpriteCache cache(1 << 20);
    int copies = 0;
    for (int w = 10; w < 30; ++w) {  // a picture growing a pixel a frame
        if (cache.Lookup(Key(w), true).keep && cache.Keep(Key(w), false, false)) ++copies;
        cache.EndFrame();
    }
    EXPECT_EQ(copies, 2) << "the second frame's size is kept before the animation shows";
    EXPECT_EQ(cache.Bytes(), 0u);
    // Still drawn, a size of it is kept on its second draw.
    EXPECT_FALSE(cache.Lookup(Key(40), true).keep);
    EXPECT_TRUE(cache.Lookup(Key(40), true).keep);
    ScaledKey other = Key(40);
    other.texture = 8;
    EXPECT_TRUE(cache.Lookup(other, true).keep) << "another picture is not held back";
}

TEST(SpriteCache, KeepsWithinItsBudgetCountingMasksAtAByteAPixel) {
    SpriteCache cache(12 * 10 + 10 * 10 * 4);
    ASSERT_TRUE(cache.Lookup(Key(10), true).keep);
    ASSERT_NE(cache.Keep(Key(10), false, false), nullptr);
    // Mask rows are padded to 4 bytes: 11 wide takes 12 a row.
    ASSERT_TRUE(cache.Lookup(Key(11), true).keep);
    ASSERT_NE(cache.Keep(Key(11), false, true), nullptr);
    EXPECT_EQ(cache.Bytes(), 10u * 10 * 4 + 12 * 10);
    EXPECT_FALSE(cache.Lookup(Key(1), true).keep) << "over the budget";
    EXPECT_EQ(cache.Keep(Key(1), false, false), nullptr);
}

}  // namespace
