// Screenshots are encoded a row at a time; what matters is that the file
// decodes to exactly the pixels that were drawn.
#include "platform/sdl/png_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/ui/image_decode.h"
#include "render_fixture.h"

namespace {

// Writes generated pictures with WritePng, reads the files back with DecodePng and compares every
// byte, and also checks the row callback and the refusals. Picture makes the pixels, Path names a
// file in the test's own temporary folder, and Decode returns what was stored there. SetUp makes
// that folder before the test body and TearDown removes it with all its files. ScreenshotTest
// makes the same round trip from a rendered frame, with a temporary file of its own.
class PngWriteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so it needs a writable array, and dir_ can take the
        // name only after the call.
        char tmpl[] = "/tmp/png_write_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // The file's pixels, through the same checked decoder the app reads images with.
    static std::vector<uint8_t> Decode(const std::string& path, int& w, int& h) {
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::string error;
        unsigned char* pixels = engine::DecodePng(bytes, path, w, h, error);
        EXPECT_NE(pixels, nullptr) << error;
        // An ASSERT cannot be used in a function that returns a value, so a failed decode is
        // reported above and gives an empty vector, which no caller's picture equals.
        if (!pixels) return {};
        // The decoder gives four bytes per pixel in a buffer the caller must release, so they are
        // copied out before FreeDecodedImage.
        std::vector<uint8_t> out(pixels, pixels + static_cast<size_t>(w) * h * 4);
        engine::FreeDecodedImage(pixels);
        return out;
    }

    std::string dir_;
};

// Flat areas, gradients (which the row filters predict), translucent pixels
// and noise (which deflate cannot shrink, so the data spans several chunks).
std::vector<uint8_t> Picture(int w, int h, unsigned seed) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * w + x) * 4;
            // Splits the width into four upright bands, 0 to 3. At width 400 each is 100 pixels
            // wide; at width 5, x 0 and 1 fall in band 0 and x 2, 3 and 4 in bands 1, 2 and 3. A
            // picture one pixel wide has only the flat band.
            const int band = (x * 4) / w;
            for (int c = 0; c < 4; ++c) {
                switch (band) {
                    case 0:
                        p[c] = static_cast<uint8_t>(c == 3 ? 255 : 40 * c);
                        break;
                    case 1:
                        // Each channel climbs at its own rate down the rows and wraps at 256;
                        // alpha is included, as x + 3y.
                        p[c] = static_cast<uint8_t>(x + y * c);
                        break;
                    case 2:
                        p[c] = static_cast<uint8_t>(c == 3 ? (x * 7) & 0xff : y * 3 + c);
                        break;
                    default:
                        p[c] = static_cast<uint8_t>(rng());
                        break;
                }
            }
        }
    return rgba;
}

TEST_F(PngWriteTest, DecodesToTheSamePixels) {
    struct Case {
        int w, h;
    };
    // Single pixels, rows and columns test the edges of the format. At 400x300 the noise band
    // alone is 100 * 300 * 4 = 120000 bytes. The cases share one file name, so each write must
    // replace the file before it.
    for (const Case c :
         {Case{1, 1}, Case{2, 3}, Case{5, 1}, Case{1, 7}, Case{97, 41}, Case{400, 300}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<uint8_t> rgba = Picture(c.w, c.h, static_cast<unsigned>(c.w * c.h));
        std::string error;
        ASSERT_TRUE(platform::WritePng(Path("p.png"), c.w, c.h, rgba, error)) << error;
        int w = 0, h = 0;
        const std::vector<uint8_t> back = Decode(Path("p.png"), w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_TRUE(back == rgba);
    }
}

// The overload with a callback fetches each row as it needs it. Recording every y catches a
// skipped, repeated or reordered row, even if the file still decoded correctly.
TEST_F(PngWriteTest, RowsAreAskedForTopFirstEachOnce) {
    const int w = 64, h = 50;
    const std::vector<uint8_t> rgba = Picture(w, h, 7);
    std::vector<int> asked;
    std::string error;
    ASSERT_TRUE(platform::WritePng(
        Path("rows.png"), w, h,
        [&](int y, uint8_t* into) {
            asked.push_back(y);
            std::copy_n(rgba.data() + static_cast<size_t>(y) * w * 4, w * 4, into);
        },
        error))
        << error;
    std::vector<int> expected(h);
    for (int y = 0; y < h; ++y) expected[static_cast<size_t>(y)] = y;
    EXPECT_EQ(asked, expected);
    int bw = 0, bh = 0;
    EXPECT_TRUE(Decode(Path("rows.png"), bw, bh) == rgba);
}

TEST_F(PngWriteTest, RefusesWrongSizesAndUnwritablePaths) {
    std::string error;
    // Holds 64 bytes, right for 4x4 but not for 4x3, which needs 48.
    const std::vector<uint8_t> four(4 * 4 * 4, 200);
    EXPECT_FALSE(platform::WritePng(Path("a.png"), 4, 3, four, error));
    EXPECT_FALSE(error.empty());
    // Cleared before each call, so a message left by the last refusal cannot pass for a new one.
    error.clear();
    // The empty vector does match 0 * 4 pixels, so it is the zero width itself that must be
    // refused.
    EXPECT_FALSE(platform::WritePng(Path("b.png"), 0, 4, std::vector<uint8_t>{}, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(platform::WritePng(Path("no/such/folder/c.png"), 4, 4, four, error));
    EXPECT_NE(error.find("no/such/folder/c.png"), std::string::npos) << error;
    // A refused size must not leave a file behind.
    EXPECT_FALSE(std::ifstream(Path("a.png")).good());
}

class ScreenshotTest : public rendertest::RenderFixture {};

// An offscreen frame saved to a file decodes to what ReadPixels gives,
// translucent edges included.
TEST_F(ScreenshotTest, SavedFrameIsTheReadFrame) {
    engine::GameObject& canvas = MakeCanvas();
    AddImage(AddFull(canvas, "Back"), engine::Color{0.2f, 0.4f, 0.6f, 1});
    // The fractional offset and size put the edges between pixels, and the half alpha blends over
    // the back image.
    AddImage(AddRect(canvas, "Half", {0.5f, 0.5f}, {0.5f, 0.5f}, {3.3f, -2.7f}, {41.4f, 17.2f}),
             engine::Color{1, 0.5f, 0, 0.5f});
    const rendertest::Frame frame = Render(120, 80);
    std::string error;
    // The process id keeps test runs at the same time from sharing a file.
    const std::string path = "/tmp/png_write_shot_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(video.SavePng(path, error)) << error;
    int w = 0, h = 0;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // The bytes are already in memory, so the file goes now, before a failed assertion below could
    // leave it behind.
    std::remove(path.c_str());
    unsigned char* pixels = engine::DecodePng(bytes, path, w, h, error);
    ASSERT_NE(pixels, nullptr) << error;
    const std::vector<uint8_t> back(pixels, pixels + static_cast<size_t>(w) * h * 4);
    engine::FreeDecodedImage(pixels);
    EXPECT_EQ(w, frame.width);
    EXPECT_EQ(h, frame.height);
    EXPECT_TRUE(back == frame.rgba);
}

}  // namespace
