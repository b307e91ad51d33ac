// The offscreen renderer on hand-made draw lists: tints, blending, bilinear
// scaling, clips and antialiased edges give the expected pixels, and a
// renderer that keeps pictures and redraws only what changed gives exactly
// the frame a fresh renderer draws from scratch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/sprite.h"
#include "platform/pixman/pixman_renderer.h"
#include "tests/render/draw_kit.h"

namespace {

using engine::DrawColor;
using engine::DrawList;
using engine::Vec2;
using platform::PixmanRenderer;

struct Px {
    int r, g, b, a;
};

Px At(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void ExpectNear(Px got, Px want, int tolerance, const char* where) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance) << where << " r " << got.r << " vs " << want.r;
    EXPECT_LE(std::abs(got.g - want.g), tolerance) << where << " g " << got.g << " vs " << want.g;
    EXPECT_LE(std::abs(got.b - want.b), tolerance) << where << " b " << got.b << " vs " << want.b;
    EXPECT_LE(std::abs(got.a - want.a), tolerance) << where << " a " << got.a << " vs " << want.a;
}

std::shared_ptr<engine::SpriteSheet> Sheet(int w, int h, const std::function<Px(int, int)>& px) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Px p = px(x, y);
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = static_cast<uint8_t>(p.r);
            o[1] = static_cast<uint8_t>(p.g);
            o[2] = static_cast<uint8_t>(p.b);
            o[3] = static_cast<uint8_t>(p.a);
        }
    return engine::MakeSpriteSheet(w, h, std::move(rgba));
}

using drawkit::Quad;
using drawkit::Triangle;

std::vector<uint8_t> Draw(PixmanRenderer& renderer, const DrawList& list) {
    renderer.Render(list);
    return renderer.ReadPixels();
}

// Draws the frames 0 to count-1 with the one kept renderer (keeping pictures,
// drawing again only what changed) and each with a fresh renderer: the same.
void ExpectKeptDrawsAsFresh(PixmanRenderer& kept, int w, int h, int count,
                            const std::function<void(int, DrawList&)>& frameAt) {
    ASSERT_TRUE(kept.Resize(w, h));
    for (int i = 0; i < count; ++i) {
        DrawList list;
        frameAt(i, list);
        PixmanRenderer fresh;
        ASSERT_TRUE(fresh.Resize(w, h));
        const std::vector<uint8_t> want = Draw(fresh, list);
        ASSERT_EQ(Draw(kept, list), want) << "frame " << i;
    }
}

TEST(PixmanRenderer, TintMultipliesTheSpriteAndAlphaBlendsOverTheFrame) {
    auto white = Sheet(4, 4, [](int, int) { return Px{255, 255, 255, 255}; });
    auto halfRed = Sheet(4, 4, [](int, int) { return Px{255, 0, 0, 128}; });
    DrawList list;
    list.Reset(40, 20, {0, 0, 1, 1});
    Quad(list, 0, 0, 20, 20, {255, 128, 0, 255}, white);  // scaled 4 -> 20, tinted orange
    Quad(list, 20, 0, 40, 20, {255, 255, 255, 255}, halfRed);
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(40, 20));
    const std::vector<uint8_t> frame = Draw(renderer, list);
    ExpectNear(At(frame, 40, 10, 10), {255, 128, 0, 255}, 1, "tinted");
    // Half red over blue.
    ExpectNear(At(frame, 40, 30, 10), {128, 0, 127, 255}, 2, "blended");
}

TEST(PixmanRenderer, AStretchedSpriteIsInterpolatedBetweenItsTexels) {
    auto blackWhite = Sheet(2, 1, [](int x, int) {
        return x == 0 ? Px{0, 0, 0, 255} : Px{255, 255, 255, 255};
    });
    DrawList list;
    list.Reset(100, 4, {1, 0, 0, 1});
    Quad(list, 0, 0, 100, 4, {255, 255, 255, 255}, blackWhite);
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(100, 4));
    const std::vector<uint8_t> frame = Draw(renderer, list);
    // Texel centres at 25 and 75: flat beyond them, a ramp between.
    EXPECT_EQ(At(frame, 100, 5, 2).r, 0);
    EXPECT_EQ(At(frame, 100, 95, 2).r, 255);
    int previous = -1;
    for (int x = 25; x <= 75; ++x) {
        const int r = At(frame, 100, x, 2).r;
        EXPECT_GE(r, previous) << "x " << x;
        previous = r;
    }
    const int middle = At(frame, 100, 50, 2).r;
    EXPECT_GT(middle, 100);
    EXPECT_LT(middle, 155);
}

TEST(PixmanRenderer, MirroredUvsFlipThePicture) {
    auto leftRed = Sheet(2, 1, [](int x, int) {
        return x == 0 ? Px{255, 0, 0, 255} : Px{0, 255, 0, 255};
    });
    DrawList list;
    list.Reset(20, 2, {0, 0, 0, 1});
    Quad(list, 0, 0, 20, 2, {255, 255, 255, 255}, leftRed, {1, 0}, {0, 1});
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(20, 2));
    const std::vector<uint8_t> frame = Draw(renderer, list);
    ExpectNear(At(frame, 20, 1, 0), {0, 255, 0, 255}, 0, "left");
    ExpectNear(At(frame, 20, 18, 0), {255, 0, 0, 255}, 0, "right");
}

TEST(PixmanRenderer, NothingIsDrawnOutsideTheClip) {
    DrawList list;
    list.Reset(30, 30, {0, 0, 0, 1});
    list.SetClip({10, 10, 10, 10});
    Quad(list, 0, 0, 30, 30, {0, 255, 0, 255}, nullptr);
    Triangle(list, {0, 0}, {30, 0}, {0, 30}, {255, 0, 0, 255});
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(30, 30));
    const std::vector<uint8_t> frame = Draw(renderer, list);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            const Px p = At(frame, 30, x, y);
            if (!inside) ExpectNear(p, {0, 0, 0, 255}, 0, "outside");
        }
    ExpectNear(At(frame, 30, 11, 11), {255, 0, 0, 255}, 0, "triangle inside");
    ExpectNear(At(frame, 30, 18, 18), {0, 255, 0, 255}, 0, "quad inside");
}

TEST(PixmanRenderer, TriangleEdgesAreAntialiased) {
    DrawList list;
    list.Reset(40, 40, {0, 0, 0, 1});
    // A diagonal edge crossing pixel centres at an angle.
    Triangle(list, {0, 0}, {40, 0}, {0, 37}, {255, 255, 255, 255});
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(40, 40));
    const std::vector<uint8_t> frame = Draw(renderer, list);
    int partial = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int r = At(frame, 40, x, y).r;
            if (r > 10 && r < 245) ++partial;
        }
    // About one partly covered pixel per row along the edge.
    EXPECT_GT(partial, 25);
    EXPECT_EQ(At(frame, 40, 2, 2).r, 255);
    EXPECT_EQ(At(frame, 40, 38, 38).r, 0);
}

// One renderer over a run of frames (keeping pictures, redrawing only what
// changed) against a fresh renderer for each frame.
TEST(PixmanRenderer, RedrawingOnlyWhatChangedGivesTheFramesOfAFreshRenderer) {
    auto sheet = Sheet(16, 16, [](int x, int y) {
        return Px{x * 16, y * 16, (x ^ y) * 16, (x + y) % 5 == 0 ? 100 : 255};
    });
    auto glow = Sheet(8, 8, [](int x, int y) { return Px{255, 255, 255, (x + y) * 16}; });
    const int w = 96, h = 64;
    auto frameAt = [&](int i, DrawList& list) {
        list.Reset(w, h, i == 7 ? engine::Color{0.2f, 0.2f, 0.2f, 1} : engine::Color{0, 0, 0, 1});
        Quad(list, 0, 0, w, h, {255, 255, 255, 255}, sheet);     // background, scaled
        Quad(list, 30, 10, 80, 60, {255, 200, 100, 180}, glow);  // still, kept after a frame
        Quad(list, 5 + i * 3, 20, 25 + i * 3, 40, {200, 255, 255, 255}, sheet, {0.25f, 0.25f},
             {0.75f, 0.75f});                                                  // moving
        if (i % 3 != 1) Quad(list, 60, 2, 70, 12, {0, 0, 255, 255}, nullptr);  // comes and goes
        Quad(list, -12, 44, 20, 76, {120, 255, 160, 200}, glow);  // still, cut by the frame's edge
        list.SetClip({40, 0, 30, 20});
        Quad(list, 35, -5, 95, 25, {255, 255, 255, 255}, sheet);  // still, cut by its clip
        list.ClearClip();
        Triangle(list, {-6.5f, 50.2f}, {18.4f, 58.3f}, {4.1f, 70.6f},
                 {90, 200, 40, 160});  // still, cut by the frame's edge
        list.SetClip({10, 5, 50 + i, 50});
        Triangle(list, {12.3f, 6.1f}, {40.7f + i, 30.2f}, {20.1f, 54.9f},
                 {255, 0, static_cast<uint8_t>(i * 30), 200});  // reshaped each frame
        list.ClearClip();
        // Triangles with texture coordinates, as a radial fill makes them.
        const uint32_t base = list.Begin(sheet);
        list.AddVertex({70, 40}, {0.5f, 0.5f}, {255, 255, 255, 255});
        list.AddVertex({90, 40}, {1, 0.5f}, {255, 255, 255, 255});
        list.AddVertex({90, 40 - static_cast<float>(i) * 2}, {1, 0.5f - 0.05f * i},
                       {255, 255, 255, 255});
        list.AddTriangle(base, base + 1, base + 2);
    };
    PixmanRenderer kept;
    ASSERT_NO_FATAL_FAILURE(ExpectKeptDrawsAsFresh(kept, w, h, 10, frameAt));
    EXPECT_GT(kept.Cache().Count(), 0u) << "the still pictures were kept";
    EXPECT_GT(kept.Coverage().Count(), 0u) << "the still triangles' coverage was kept";
}

TEST(PixmanRenderer, ATextureIsConvertedOnceAndDroppedWithItsSheet) {
    auto sheet = Sheet(4, 4, [](int, int) { return Px{10, 20, 30, 255}; });
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(8, 8));
    {
        DrawList list;
        list.Reset(8, 8, {0, 0, 0, 1});
        Quad(list, 0, 0, 8, 8, {255, 255, 255, 255}, sheet);
        renderer.Render(list);
        renderer.Render(list);
        EXPECT_EQ(renderer.TextureCount(), 1u);
    }
    sheet.reset();
    DrawList empty;
    empty.Reset(8, 8, {0, 0, 0, 1});
    renderer.Render(empty);
    EXPECT_EQ(renderer.TextureCount(), 0u);
    ExpectNear(At(renderer.ReadPixels(), 8, 4, 4), {0, 0, 0, 255}, 0, "cleared");
}

// White pictures (stroke pictures, font atlases) keep only their alphas; they
// draw in their tint as the full-colour picture would.
TEST(PixmanRenderer, AWhitePictureKeepsOnlyItsAlphasAndDrawsInItsTint) {
    auto ramp = [](int x, int y) { return Px{255, 255, 255, (x * 64 + y * 16) % 256}; };
    auto white = Sheet(4, 4, ramp);
    ASSERT_EQ(white->channels, 1);
    EXPECT_EQ(white->pixels.size(), 16u);
    EXPECT_FLOAT_EQ(white->PixelAt(1, 2).a, (64 + 32) / 255.0f);
    EXPECT_FLOAT_EQ(white->PixelAt(1, 2).g, 1.0f);
    auto nearlyWhite = Sheet(4, 4, [&](int x, int y) {
        Px p = ramp(x, y);
        if (x == 3 && y == 3) p.b = 254;
        return p;
    });
    ASSERT_EQ(nearlyWhite->channels, 4) << "one pixel not white keeps the colours";
    auto clearedBlack = Sheet(4, 4, [&](int x, int y) {
        Px p = ramp(x, y);
        return p.a == 0 ? Px{0, 0, 0, 0} : p;
    });
    EXPECT_EQ(clearedBlack->channels, 1) << "transparent pixels have no colour to keep";
    auto faintBlack = Sheet(4, 4, [&](int x, int y) {
        Px p = ramp(x, y);
        return p.a == 0 ? Px{0, 0, 0, 1} : p;
    });
    EXPECT_EQ(faintBlack->channels, 4) << "a pixel that shows at all keeps its colour";

    const DrawColor tint{40, 160, 220, 200};
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(64, 32));
    DrawList list;
    list.Reset(64, 32, {0.1f, 0.1f, 0.1f, 1});
    Quad(list, 0, 0, 4, 4, tint, white);           // at its own size
    Quad(list, 8, 0, 40, 32, tint, white);         // scaled
    Quad(list, 44, 0, 48, 4, tint, nearlyWhite);   // the colour path, at its own size
    const std::uint32_t base = list.Begin(white);  // a triangle through the picture
    list.AddVertex({48, 8}, {0, 0}, tint);
    list.AddVertex({64, 8}, {1, 0}, tint);
    list.AddVertex({48, 32}, {0, 1}, tint);
    list.AddTriangle(base, base + 1, base + 2);
    const std::vector<uint8_t> frame = Draw(renderer, list);
    auto want = [&](int alpha) {
        const float a = alpha / 255.0f * tint.a / 255.0f;
        auto mix = [&](int c) { return static_cast<int>(c * a + 0.1f * 255 * (1 - a) + 0.5f); };
        return Px{mix(tint.r), mix(tint.g), mix(tint.b), 255};
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) {
            ExpectNear(At(frame, 64, x, y), want(ramp(x, y).a), 2, "own size");
            ExpectNear(At(frame, 64, 44 + x, y), want(ramp(x, y).a), 2, "colour path");
        }
    // Scaled 8x: pixel (20, 20) samples a sixteenth of a texel past the
    // centre of texel (1, 2), whose neighbours differ by 64 and 16.
    ExpectNear(At(frame, 64, 20, 20), want(ramp(1, 2).a + 5), 3, "scaled");
    // The triangle's corner near (48, 8) shows texel (0, 0), alpha 0: the background.
    ExpectNear(At(frame, 64, 49, 9), want(0), 3, "triangle");
}

// With release on (the app's one backend), a full-colour sheet's pixels go
// once the renderer has its own copy and it goes on drawing it; white
// pictures, drawn from their own alphas, and sheets marked to keep stay.
TEST(PixmanRenderer, FreesAFullColourSheetsPixelsOnceItHoldsItsOwnCopy) {
    struct ReleaseOn {
        ReleaseOn() { engine::SetReleasePixelsAfterUpload(true); }
        ~ReleaseOn() { engine::SetReleasePixelsAfterUpload(false); }
    } on;
    auto colour = Sheet(4, 4, [](int x, int) { return Px{x * 60, 100, 200, 255}; });
    auto white = Sheet(4, 4, [](int x, int y) { return Px{255, 255, 255, x * 16 + y}; });
    auto kept = Sheet(4, 4, [](int, int) { return Px{10, 20, 30, 255}; });
    kept->keepPixels = true;
    PixmanRenderer renderer;
    ASSERT_TRUE(renderer.Resize(16, 4));
    auto draw = [&](float blue) {
        DrawList list;
        list.Reset(16, 4, {0, 0, blue, 1});
        Quad(list, 0, 0, 4, 4, {255, 255, 255, 255}, colour);
        Quad(list, 4, 0, 8, 4, {255, 0, 0, 255}, white);
        Quad(list, 8, 0, 12, 4, {255, 255, 255, 255}, kept);
        return Draw(renderer, list);
    };
    const std::vector<uint8_t> first = draw(0);
    EXPECT_FALSE(colour->HasPixels());
    EXPECT_TRUE(white->HasPixels());
    EXPECT_TRUE(kept->HasPixels());
    EXPECT_EQ(colour->PixelAt(1, 1).a, 0.0f) << "nothing is read from freed pixels";
    // Drawn again in full (another clear colour), from the renderer's copy.
    const std::vector<uint8_t> second = draw(0.5f);
    ExpectNear(At(second, 16, 2, 1), At(first, 16, 2, 1), 0, "same picture");
    ExpectNear(At(second, 16, 2, 1), {120, 100, 200, 255}, 0, "colour sheet");
}

// A still outline stroke, a small quad moving over one end of it: only that
// end is drawn again, from the stroke's kept coverage.
TEST(PixmanRenderer, AStillTriangleDrawnAgainInPartMatchesAFreshFrame) {
    const int w = 64, h = 48;
    PixmanRenderer kept;
    ASSERT_TRUE(kept.Resize(w, h));
    for (int i = 0; i < 6; ++i) {
        DrawList list;
        list.Reset(w, h, {0, 0, 0, 1});
        Triangle(list, {3.3f, 40.8f}, {9.9f, 43.1f}, {55.2f, 2.6f}, {140, 145, 158, 89});
        Triangle(list, {3.3f, 40.8f}, {55.2f, 2.6f}, {48.7f, 0.4f}, {140, 145, 158, 89});
        Quad(list, 2.5f + i, 33.5f, 9.5f + i, 46.5f, {255, 40, 0, 255}, nullptr);
        PixmanRenderer fresh;
        ASSERT_TRUE(fresh.Resize(w, h));
        ASSERT_EQ(Draw(kept, list), Draw(fresh, list)) << "frame " << i;
    }
}

// Changes before, between and after still pieces, in one command and across
// commands: the frames drawn again only where they changed are those of a
// fresh renderer.
TEST(PixmanRenderer, ChangesAroundStillPiecesGiveTheFramesOfAFreshRenderer) {
    auto glow = Sheet(8, 8, [](int x, int y) { return Px{255, 255, 255, (x * y) * 4}; });
    const int w = 120, h = 80;
    const DrawColor grey{140, 145, 158, 89}, blue{31, 111, 229, 255};
    auto frameAt = [&](int i, DrawList& list) {
        list.Reset(w, h, {0.9f, 0.9f, 0.8f, 1});
        // One white command: a still outline, a fill growing over it, and a
        // run of one colour whose middle triangle changes colour.
        Triangle(list, {40.2f, 5.5f}, {115.3f, 75.1f}, {40.2f, 75.1f}, grey);
        Triangle(list, {40.2f, 5.5f}, {50.5f + i * 6.0f, 40.5f}, {40.2f, 40.5f}, blue);
        Triangle(list, {2.5f, 2.5f}, {30.5f, 2.5f}, {2.5f, 30.5f}, grey);
        Triangle(list, {10.5f, 40.5f}, {20.5f, 40.5f}, {20.5f, 50.5f}, i % 2 ? blue : grey);
        Triangle(list, {30.5f, 2.5f}, {30.5f, 30.5f}, {2.5f, 30.5f}, grey);
        // Sprites in one command: the first and last move, the middle stays.
        Quad(list, 5 + i, 55, 25 + i, 75, {255, 255, 255, 255}, glow);
        Quad(list, 50, 50, 70, 70, {255, 200, 100, 180}, glow);
        Quad(list, 90 - i, 10, 110 - i, 30, {255, 255, 255, 200}, glow);
        // A command that comes and goes between still ones.
        list.SetClip({0, 0, 60, 80});
        if (i % 3 == 1) Quad(list, 30, 30, 60, 60, {0, 0, 255, 255}, nullptr);
        list.ClearClip();
        Quad(list, 100, 60, 118, 78, {200, 255, 200, 255}, glow);
        // A still turned white picture, the moving sprite above crossing part of it.
        const uint32_t base = list.Begin(glow);
        list.AddVertex({95.5f, 5.2f}, {0, 0}, {90, 40, 200, 220});
        list.AddVertex({115.1f, 20.7f}, {1, 0}, {90, 40, 200, 220});
        list.AddVertex({99.6f, 40.3f}, {1, 1}, {90, 40, 200, 220});
        list.AddVertex({80.0f, 24.8f}, {0, 1}, {90, 40, 200, 220});
        list.AddTriangle(base, base + 1, base + 2);
        list.AddTriangle(base, base + 2, base + 3);
    };
    PixmanRenderer kept;
    ExpectKeptDrawsAsFresh(kept, w, h, 8, frameAt);
}

}  // namespace
