// Sprites from memory and from PNG files, including cuts of one sheet.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/component_types.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using engine::Color;
using engine::Rect;
using engine::Sprite;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with its own freshly written
// PNG and may put more files beside it.
class SpriteFiles : public ::testing::Test {
  protected:
    // The folder name joins the process id and the test's name, so two tests cannot share a folder
    // even within one process.
    SpriteFiles() {
        // One folder per test process: ctest runs these side by side.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("ui_sprite_test_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // 4x2: the top row red, green, blue, white; the bottom row grey, then transparent.
        const uint8_t px[] = {255, 0,   0,   255, 0,   255, 0,   255, 0,   0, 255,
                              255, 255, 255, 255, 255, 128, 128, 128, 255, 0, 0,
                              0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
        png = (dir / "tiles.png").string();
        // The last argument is the row stride: 4 pixels of 4 bytes make 16. A result of 0 means
        // the write failed. It is an EXPECT because GoogleTest's ASSERT macros return from the
        // function, which a constructor does not allow.
        EXPECT_NE(stbi_write_png(png.c_str(), 4, 2, 4, px, 16), 0);
    }
    ~SpriteFiles() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::string png;
};

// Allows one 8-bit step per channel, as colours pass through bytes: 0.5 stored as 128 reads back
// as about 0.502. A mismatch in one channel does not hide the others.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1.0f / 255);
    EXPECT_NEAR(got.g, want.g, 1.0f / 255);
    EXPECT_NEAR(got.b, want.b, 1.0f / 255);
    EXPECT_NEAR(got.a, want.a, 1.0f / 255);
}

TEST_F(SpriteFiles, APngLoadsWithItsPixelsTopRowFirst) {
    std::string error;
    auto sprite = engine::LoadSprite(png, error);
    ASSERT_TRUE(sprite) << error;
    ASSERT_TRUE(sprite->sheet);
    EXPECT_EQ(sprite->sheet->width, 4);
    EXPECT_EQ(sprite->sheet->height, 2);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->name, "tiles");
    ExpectColor(sprite->sheet->PixelAt(0, 0), {1, 0, 0, 1});
    ExpectColor(sprite->sheet->PixelAt(2, 0), {0, 0, 1, 1});
    // Row 1 is the bottom row of the picture, so a loader that flipped the image would give red
    // here.
    ExpectColor(sprite->sheet->PixelAt(0, 1), {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1});
    ExpectColor(sprite->sheet->PixelAt(3, 1), {0, 0, 0, 0});
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 0.04f);  // 100 pixels per unit
}

TEST_F(SpriteFiles, CutsOfOneFileShareOneSheet) {
    std::string error;
    // The text after # is x,y,w,h in pixels, counted from the top left of the sheet.
    auto left = engine::LoadSprite(png + "#0,0,2,2", error);
    auto right = engine::LoadSprite(png + "#2,0,2,1", error);
    ASSERT_TRUE(left && right) << error;
    EXPECT_EQ(left->sheet, right->sheet);
    EXPECT_NE(left->sheet->id, 0u);
    EXPECT_EQ(right->rect, (Rect{2, 0, 2, 1}));
    float u0, v0, u1, v1;
    // Uv divides the cut by the sheet's size: x from 2 to 4 of 4 gives 0.5 to 1, and y from 0 to 1
    // of 2 gives 0 to 0.5, with v growing downwards.
    right->Uv(u0, v0, u1, v1);
    EXPECT_FLOAT_EQ(u0, 0.5f);
    EXPECT_FLOAT_EQ(v0, 0);
    EXPECT_FLOAT_EQ(u1, 1);
    EXPECT_FLOAT_EQ(v1, 0.5f);
    // Once no sprite holds it, a new load reads the file again into a new sheet.
    uint64_t firstId = left->sheet->id;
    // Both cuts must go, since either one alone would keep the sheet alive. The id is saved
    // beforehand because left is null after this.
    left.reset();
    right.reset();
    auto again = engine::LoadSprite(png, error);
    ASSERT_TRUE(again);
    EXPECT_NE(again->sheet->id, firstId);
}

TEST_F(SpriteFiles, BadFilesAndCutsAreRefusedWithAReason) {
    // The stream is a temporary, so the file is closed and its text written out by the end of this
    // statement, before it is loaded.
    std::ofstream(dir / "junk.png") << "not an image";
    struct {
        std::string path;
        std::string mentions;
    } cases[] = {{(dir / "missing.png").string(), "cannot open"},
                 {(dir / "junk.png").string(), "not a PNG image"},
                 {png + "#0,0,5,1", "leaves the 4x2 image"},
                 {png + "#3,1,0,1", "leaves the 4x2 image"},
                 {png + "#1,2,3", "#x,y,w,h"},
                 {png + "#a,b,c,d", "#x,y,w,h"},
                 {png + "#-1,0,1,1", "#x,y,w,h"}};
    // The #3,1,0,1 cut starts inside the image but has no width, and gets the same message as one
    // that is 5 pixels wide on a 4-pixel sheet.
    for (const auto& c : cases) {
        // A new string per case keeps an earlier message from satisfying the search below.
        std::string error;
        EXPECT_FALSE(engine::LoadSprite(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(SpriteFiles, TheAssetTypeLoadsSprites) {
    engine::RegisterUiComponents();
    const engine::AssetType* type = engine::AssetTypes::Get().Find("sprite");
    ASSERT_NE(type, nullptr);
    std::string error;
    auto asset = type->load(png + "#1,0,1,1", error);
    // The loader hands back a general asset pointer. The cast gives null both when loading failed
    // and when the asset is no Sprite, so one check covers both.
    auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
    ASSERT_TRUE(sprite) << error;
    // A cut keeps the whole sheet and only its rect differs, so PixelAt takes sheet coordinates: x
    // is 1 here, the green pixel.
    ExpectColor(sprite->sheet->PixelAt(static_cast<int>(sprite->rect.x), 0), {0, 1, 0, 1});
}

TEST(SpritesInMemory, MakeChecksSizesAndGivesEachSheetItsOwnId) {
    // 2x2 pixels of 4 bytes need 16, so 15 is one short.
    EXPECT_FALSE(engine::MakeSprite(2, 2, std::vector<uint8_t>(15)));
    // An empty buffer is the right length for a width of 0, so it is the size itself that is
    // refused.
    EXPECT_FALSE(engine::MakeSprite(0, 2, {}));
    auto a = engine::MakeSolidSprite(3, 2, {1, 0.5f, 0, 1}, "a");
    auto b = engine::MakeSolidSprite(3, 2, {1, 0.5f, 0, 1}, "b");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->sheet->id, b->sheet->id);
    EXPECT_EQ(a->PixelSize(), (engine::Vec2{3, 2}));
    EXPECT_FLOAT_EQ(a->Aspect(), 1.5f);
    ExpectColor(a->sheet->PixelAt(2, 1), {1, 128 / 255.0f, 0, 1});
    // Starting at 2 with a width of 2 ends at 4, past the sheet's width of 3.
    EXPECT_FALSE(engine::MakeSubSprite(a->sheet, {2, 0, 2, 1}));
    // This cut ends at 3 and 2, exactly on the right and bottom edges, which is still inside.
    auto cut = engine::MakeSubSprite(a->sheet, {1, 1, 2, 1}, "cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->sheet, a->sheet);
}

}  // namespace
