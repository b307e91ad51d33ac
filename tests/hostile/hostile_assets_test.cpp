// Hostile and broken asset files (images, fonts, controllers) loaded through
// the asset database: each is refused, naming the file and the cause, and no
// path written in a file reaches outside the asset root.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/register_all.h"
#include "engine/anim/animator_controller.h"
#include "engine/render/font_asset.h"
#include "engine/scene/asset_database.h"
#include "engine/ui/sprite.h"
#include "platform/sdl/png_write.h"
#include "tests/hostile/hostile_bytes.h"
#include "tests/kit/temp_dir.h"

namespace {

using hostile::Bytes;
using hostile::PngHeader;

// One row of a refusal table. The path is both what is loaded and what the message must contain.
struct Refusal {
    const char* name;
    const char* type;     // asset type asked for
    std::string path;     // asked path, under the root
    const char* because;  // part of the message
};

class HostileAssets : public ::testing::Test {
  protected:
    // Lays out an asset root with a valid 4x4 opaque white atlas, and a sibling folder outside it.
    // The atlas is read back into goodPng so that tests can truncate or reuse real encoder output.
    HostileAssets() : root(dir.File("assets")), assets(root) {
        app::RegisterAll();
        std::filesystem::create_directories(root + "/fonts");
        std::filesystem::create_directories(dir.File("outside"));
        std::string error;
        std::vector<uint8_t> white(4 * 4 * 4, 255);
        EXPECT_TRUE(platform::WritePng(root + "/fonts/atlas.png", 4, 4, white, error)) << error;
        // Beside the root: readable files nothing under the root may reach.
        EXPECT_TRUE(platform::WritePng(dir.File("outside/secret.png"), 4, 4, white, error));
        Put(dir.File("outside/clip.json"), R"({"length": 1})");
        std::vector<uint8_t> good;
        std::ifstream in(root + "/fonts/atlas.png", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        goodPng = Bytes(good.begin(), good.end());
    }
    static void Put(const std::string& path, const std::string& bytes) {
        // Parent folders are made on demand, so tests can write nested names without preparing
        // them.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    void PutAsset(const std::string& path, const std::string& bytes) {
        Put(root + "/" + path, bytes);
    }
    // format and pixelSize are inserted as raw JSON, quotes included, so a caller can supply a
    // value of the wrong type or a number too large for a float.
    static std::string Font(const std::string& atlas, const std::string& format = "\"kids-font-1\"",
                            const std::string& pixelSize = "10") {
        return "{\"format\": " + format + ", \"pixelSize\": " + pixelSize +
               ", \"lineHeight\": 12, \"ascent\": 9, \"descent\": 3, \"atlas\": \"" + atlas +
               "\", \"atlasWidth\": 4, \"atlasHeight\": 4, \"glyphs\": []}";
    }
    // A refusal must give its specific cause and the path that was asked for, even when the fault
    // lies in a second file that the first one names. The last check rejects a generic message
    // that would hide the cause.
    void ExpectRefused(const Refusal& c) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(assets.Load(c.type, c.path, error));
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
        EXPECT_NE(error.find(c.path), std::string::npos) << "names the file: " << error;
        EXPECT_EQ(error.find("unknown error"), std::string::npos) << error;
    }

    // Members are initialised in this order, and the constructor needs it: root is built from dir,
    // and assets from root. Being first, dir is also destroyed last, so the folder outlives the
    // database.
    TempDir dir;
    std::string root;
    engine::AssetDatabase assets;
    std::string goodPng;
};

TEST_F(HostileAssets, ImagesOtherThanPngOrOverTheLimitsAreRefusedBeforeDecoding) {
    // The rows below keep pointers into this string, so it has to stay alive and unchanged until
    // they have been checked.
    const std::string notPng = "not a PNG image";
    // Each name ends in .png, so a refusal has to come from the content. An end chunk takes 12
    // bytes (length, type and sum of 4 each, no data), so dropping 12 from goodPng removes just
    // that chunk, while dropping 20 also takes 8 bytes from the chunk before it. 8192x8192 passes
    // the side limit but has 67108864 pixels, four times the budget of 16777216.
    const std::map<std::string, std::string> files = {
        // A 16-bit PGM header claiming 4000x4000: 19 bytes.
        {"pgm16.png", "P5\n4000 4000\n65535\n"},
        {"short_ppm.png", "P6\n9999 9999\n2"},
        {"gif_bomb.png", Bytes({'G', 'I', 'F', '8', '9', 'a', 0xff, 0xff, 0xff, 0xff, 0xf7, 0, 0})},
        // TGA has no magic number: any 18 bytes with a plausible header pass as one.
        {"tga.png", Bytes({0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0x7f, 0xff, 0x7f, 32, 0})},
        {"hdr.png", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 30000 +X 30000\n"},
        {"psd.png", "8BPS" + Bytes({0, 1,    0,    0, 0, 0,    0,    0, 0, 4, 0,
                                    0, 0x75, 0x30, 0, 0, 0x75, 0x30, 0, 8, 0, 3})},
        {"wide.png", PngHeader(9000, 1)},
        {"tall.png", PngHeader(1, 8193)},
        {"budget.png", PngHeader(8192, 8192)},
        {"zero_height.png", PngHeader(16, 0)},
        {"signature_only.png", PngHeader(1, 1).substr(0, 8)},
        {"header_only.png", PngHeader(1, 1)},
        {"no_data.png", PngHeader(1, 1) + hostile::PngChunk("IEND", "")},
        {"long_chunk.png", PngHeader(1, 1) + hostile::Bytes({0x7f, 0xff, 0xff, 0xff}) + "IDAT" +
                               std::string(16, 'x')},
        // Found by the image fuzz target: a chunk claiming a gigabyte made
        // the decoder allocate it before reading a byte of it.
        {"claimed_gigabyte.png",
         hostile::FromBase64(
             "iVBORw0KGgoAAAANSUhEUgAAAAMAAAAECAIAAAASFvFNAAAAHElEQVR4nGNg9Z9QTLLzHsqzog"
             "Mmt0E3aNX8Iy/5jAE+uwbMVkVORApJREFUeJxjYPWfUEyy8x7Ks6IDJrcAAAA=")},
        // Found by the image fuzz target: an empty image data chunk, which the
        // decoder copied through a null buffer.
        {"empty_data_chunk.png",
         hostile::FromBase64("iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAAAAAAAAAAAAElEQVQAAAAAAAAAAAAAA"
                             "AASFvFNAAAAHElEQV"
                             "R4nGNgUPXKn7LzHrMGA7dBaNX8Iy/5jAE+uwbMVi/SCgAAAABJRU5ErkJggg==")},
        // 1x1 pixels whose 65 kB of data inflate to 64 MB.
        {"inflate_bomb.png", hostile::ReadFile(KIDS_HOSTILE_DATA "/inflate_bomb.png")},
        {"bad_depth.png", hostile::PngHeader(1, 1, 7)},
        {"no_end.png", goodPng.substr(0, goodPng.size() - 12)},
        {"cut_in_data.png", goodPng.substr(0, goodPng.size() - 20)},
        {"empty.png", ""},
    };
    // Writing a file does not test it: only the rows of cases are loaded, so a new entry above
    // needs a matching row below.
    for (const auto& [name, bytes] : files) PutAsset("sprites/" + name, bytes);
    const Refusal cases[] = {
        {"16-bit PGM", "sprite", "sprites/pgm16.png", notPng.c_str()},
        {"cut-short PPM", "sprite", "sprites/short_ppm.png", notPng.c_str()},
        {"GIF", "sprite", "sprites/gif_bomb.png", notPng.c_str()},
        {"headerless TGA", "sprite", "sprites/tga.png", notPng.c_str()},
        {"HDR", "sprite", "sprites/hdr.png", notPng.c_str()},
        {"PSD", "sprite", "sprites/psd.png", notPng.c_str()},
        {"over a side", "sprite", "sprites/wide.png", "9000x1 pixels, more than 8192 on a side"},
        {"over a side, tall", "sprite", "sprites/tall.png", "1x8193 pixels, more than 8192"},
        {"over the pixel budget", "sprite", "sprites/budget.png",
         "8192x8192 pixels, more than the 16777216 pixels allowed"},
        {"zero height", "sprite", "sprites/zero_height.png", "16x0 pixels: width and height must"},
        {"signature only", "sprite", "sprites/signature_only.png", "cut short"},
        {"header alone", "sprite", "sprites/header_only.png", "cut short before its end chunk"},
        {"no image data", "sprite", "sprites/no_data.png", "a PNG without image data"},
        {"chunk past the end", "sprite", "sprites/long_chunk.png", "runs past the end of the file"},
        {"chunk claiming a gigabyte", "sprite", "sprites/claimed_gigabyte.png",
         "runs past the end of the file"},
        {"empty data chunk", "sprite", "sprites/empty_data_chunk.png",
         "a PNG with an empty image data chunk"},
        {"inflate bomb", "sprite", "sprites/inflate_bomb.png",
         "does not inflate to the size its header states"},
        {"unknown bit depth", "sprite", "sprites/bad_depth.png", "unknown colour type, depth"},
        {"end chunk cut off", "sprite", "sprites/no_end.png", "cut short before its end chunk"},
        {"cut inside the data", "sprite", "sprites/cut_in_data.png",
         "runs past the end of the file"},
        {"empty", "sprite", "sprites/empty.png", "an empty file"},
    };
    for (const Refusal& c : cases) ExpectRefused(c);
}

// The counterpart to the refusals: it fails if the checks become so strict that an intact file is
// turned away.
TEST_F(HostileAssets, AGoodPngStillLoadsWholeWithItsPixels) {
    PutAsset("sprites/good.png", goodPng);
    std::string error;
    // The cast gives null both for a failed load and for an asset of another type, so one
    // assertion covers the two.
    auto sprite =
        std::dynamic_pointer_cast<engine::Sprite>(assets.Load("sprite", "sprites/good.png", error));
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->sheet->width, 4);
    // The channel count is taken from the sheet, so the check holds whatever number of channels
    // the decoder keeps.
    EXPECT_EQ(sprite->sheet->pixels.size(), 4u * 4 * static_cast<size_t>(sprite->sheet->channels));
    // (3, 3) is the last pixel of the 4x4 image, so a decode that stopped early would show here.
    // The stored alpha of 255 reads back as 1.
    EXPECT_FLOAT_EQ(sprite->sheet->PixelAt(3, 3).a, 1);
}

TEST_F(HostileAssets, FontsAreRefusedWithAReasonAndTheirAtlasStaysUnderTheRoot) {
    // These two give 'format' a JSON type other than a string, which must end in a normal refusal
    // that names the field.
    PutAsset("fonts/format5.json", "{\"format\": 5}");
    PutAsset("fonts/format_list.json", "{\"format\": [\"kids-font-1\"]}");
    // From assets/fonts the first '..' reaches the root and the second the temporary folder, so
    // this path leads to a real, readable PNG. The load can therefore only fail because of the
    // path check, not because a file is absent.
    PutAsset("fonts/escape.json", Font("../../outside/secret.png"));
    PutAsset("fonts/absolute.json", Font(dir.File("outside/secret.png")));
    // 1e300 is a valid double but lies far beyond the largest float, about 3.4e38.
    PutAsset("fonts/huge_size.json", Font("atlas.png", "\"kids-font-1\"", "1e300"));
    // The font itself is well formed here. The reason comes from its atlas image, and the message
    // must still name the font that was asked for.
    PutAsset("fonts/zero_atlas.json", Font("zero.png"));
    PutAsset("fonts/zero.png", PngHeader(4, 0));
    const Refusal cases[] = {
        {"numeric format", "font", "fonts/format5.json",
         "'format' must be \"kids-font-1\", found 5"},
        {"list format", "font", "fonts/format_list.json", "'format' must be"},
        {"atlas climbing out", "font", "fonts/escape.json", "'..' part"},
        {"absolute atlas", "font", "fonts/absolute.json", "absolute path"},
        {"infinite size", "font", "fonts/huge_size.json", "'pixelSize' must be a finite number"},
        {"zero-height atlas", "font", "fonts/zero_atlas.json",
         "width and height must be at least 1"},
    };
    for (const Refusal& c : cases) ExpectRefused(c);
    // The same file with its atlas beside it loads: the check is on the path, not the font.
    PutAsset("fonts/good.json", Font("atlas.png"));
    std::string error;
    EXPECT_TRUE(assets.Load("font", "fonts/good.json", error)) << error;
}

TEST_F(HostileAssets, ControllerClipsAreReadThroughTheDatabaseCheck) {
    // As with the fonts, the target exists and is a valid clip, so a load that succeeded would
    // mean the path had escaped the root.
    PutAsset("anims/escape.json",
             R"({"states": [{"name": "A", "clip": "../../outside/clip.json"}]})");
    PutAsset("anims/absolute.json", "{\"states\": [{\"name\": \"A\", \"clip\": \"" +
                                        dir.File("outside/clip.json") + "\"}]}");
    // The raw string holds a JSON escape, so the clip path that is read contains a single
    // backslash.
    PutAsset("anims/backslash.json", R"({"states": [{"name": "A", "clip": "..\\x.json"}]})");
    // Found by the clip fuzz target: a number past a double's range threw out of the reader.
    PutAsset("anims/huge_number.json", R"({"states": [{"name": "A", "clip": {"length": 2e344}}]})");
    // A clip can be an inline object, as above, or a path taken relative to the controller's
    // folder: this one resolves to anims/clips/huge.json. Both forms are tested with a number
    // beyond the double limit of about 1.8e308.
    PutAsset("anims/huge_clip.json", R"({"states": [{"name": "A", "clip": "clips/huge.json"}]})");
    PutAsset("anims/clips/huge.json",
             R"({"length": 1, "events": [{"time": 1e999, "operation": "X"}]})");
    // The clip file row expects the JSON library's own exception text, id included, after the name
    // of the clip file. A change in that wording breaks this row without any change in behaviour.
    const Refusal cases[] = {
        {"number out of range", "animator", "anims/huge_number.json", "number overflow"},
        {"clip file with a number out of range", "animator", "anims/huge_clip.json",
         "clips/huge.json: [json.exception.out_of_range.406] number overflow"},
        {"clip climbing out", "animator", "anims/escape.json", "'..' part"},
        {"absolute clip", "animator", "anims/absolute.json", "absolute path"},
        {"backslash clip", "animator", "anims/backslash.json", "'\\'"},
    };
    for (const Refusal& c : cases) ExpectRefused(c);
}

TEST_F(HostileAssets, ClipsAndAtlasesFollowTheDatabaseMounts) {
    // A mounted folder lives elsewhere on disk; what its files name is found there too.
    const std::string mounted = dir.File("generated");
    // The mounted folder is a sibling of the root, so its files are written with Put, because
    // PutAsset would place them under the root.
    assets.Mount("gen", mounted);
    Put(mounted + "/anims/hero.json", R"({"states": [{"name": "A", "clip": "clips/wave.json"}]})");
    Put(mounted + "/anims/clips/wave.json", R"({"length": 2})");
    std::string error;
    auto controller = std::dynamic_pointer_cast<engine::AnimatorController>(
        assets.Load("animator", "gen/anims/hero.json", error));
    ASSERT_TRUE(controller) << error;
    // The controller was loaded as gen/anims/hero.json, so its clip has to be looked up as
    // gen/anims/clips/wave.json, through the mount again.
    ASSERT_TRUE(controller->states[0].clip);
    EXPECT_FLOAT_EQ(controller->states[0].clip->length, 2);

    Put(mounted + "/fonts/f.json", Font("atlas.png"));
    // The root has a fonts/atlas.png of its own. The cache check below therefore matters: it shows
    // that the atlas was taken from the mount and not from the root's file of the same name.
    Put(mounted + "/fonts/atlas.png", goodPng);
    EXPECT_TRUE(assets.Load("font", "gen/fonts/f.json", error)) << error;
    // The atlas is a shared asset of the database, under the path it was found by.
    EXPECT_TRUE(assets.IsCached("sprite", "gen/fonts/atlas.png"));
}

}  // namespace
