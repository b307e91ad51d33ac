// One real bake with the machine's espeak-ng, sox and emoji font, the files
// read back with readers of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "tests/kit/temp_dir.h"
#include "tools/baker/bake_runner.h"
#include "tools/baker/catalogue.h"
#include "tools/baker/process.h"

namespace {

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

bool ReadWav(const std::string& path, Wav& wav) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = Le(b, pos + 4, 4);
        if (b.compare(pos, 4, "fmt ") == 0) {
            wav.format = static_cast<int>(Le(b, pos + 8, 2));
            wav.channels = static_cast<int>(Le(b, pos + 10, 2));
            wav.rate = static_cast<int>(Le(b, pos + 12, 4));
            wav.bits = static_cast<int>(Le(b, pos + 22, 2));
        } else if (b.compare(pos, 4, "data") == 0) {
            const size_t n = std::min<size_t>(size, b.size() - pos - 8) / 2;
            for (size_t i = 0; i < n; ++i)
                wav.samples.push_back(static_cast<int16_t>(Le(b, pos + 8 + i * 2, 2)));
            return true;
        }
        pos += 8 + size + (size & 1);
    }
    return false;
}

class RealBakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"espeak-ng", "sox"})
            if (baker::FindProgram(tool).empty())
                GTEST_SKIP() << tool << " is not installed (Debian package " << tool << ")";
        if (!std::filesystem::exists(baker::kDefaultEmojiFont))
            GTEST_SKIP() << baker::kDefaultEmojiFont
                         << " is missing (Debian package fonts-noto-color-emoji)";
    }

    std::vector<baker::BakeItem> Pick(const std::vector<std::string>& outputs) {
        std::vector<baker::BakeItem> picked;
        for (baker::BakeItem& item : baker::ItemsOf({}, ""))
            for (const std::string& o : outputs)
                if (item.output == o) picked.push_back(std::move(item));
        EXPECT_EQ(picked.size(), outputs.size());
        return picked;
    }

    TempDir dir;
};

TEST_F(RealBakeTest, VoiceEffectAndEmojiComeOutInTheAppsFormats) {
    const std::vector<baker::BakeItem> items =
        Pick({"voices/letter_A.wav", "effects/correct.wav", "sprites/star_full.png"});
    baker::RunOptions options;
    options.outDir = dir.Path();
    std::ostringstream log;
    const baker::RunReport report = baker::RunBake(items, options, log);
    ASSERT_EQ(report.ExitCode(), 0) << log.str();
    ASSERT_EQ(report.baked, 3) << log.str();

    struct ClipCase {
        const char* file;
        double minSeconds, maxSeconds;
    };
    // "A" said as the letter is a short vowel; trimmed, it is well under a second.
    for (const ClipCase& c :
         {ClipCase{"voices/letter_A.wav", 0.15, 1.0}, ClipCase{"effects/correct.wav", 0.2, 1.5}}) {
        SCOPED_TRACE(c.file);
        Wav wav;
        ASSERT_TRUE(ReadWav(dir.File(c.file), wav));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.rate, 22050);
        const double seconds = static_cast<double>(wav.samples.size()) / 22050;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        for (int16_t s : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "nearly silent";
        EXPECT_LT(peak, 32767) << "clipped";
        // Trimmed and faded: it starts and ends near silence, without a click.
        EXPECT_LT(std::abs(wav.samples.front()), 2000);
        EXPECT_LT(std::abs(wav.samples.back()), 2000);
    }

    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(dir.File("sprites/star_full.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    int opaque = 0, edge = 0;
    double edgeRed = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = png + i * 4;
        if (p[3] > 0) ++opaque;
        if (p[3] > 0 && p[3] < 128) {
            ++edge;
            edgeRed += p[0];
        }
    }
    EXPECT_GT(opaque, w * h / 5);
    // The star is yellow: colour channels are not swapped.
    const unsigned char* centre = png + (h / 2 * w + w / 2) * 4;
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 150);
    EXPECT_LT(centre[2], 120);
    // Straight alpha: faint edge pixels keep the star's brightness instead of
    // fading to black as premultiplied values would.
    ASSERT_GT(edge, 0);
    EXPECT_GT(edgeRed / edge, 150);
    stbi_image_free(png);

    // Nothing half-written is left, and a second run has nothing to do.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
            << entry.path();
    std::ostringstream again;
    EXPECT_EQ(baker::RunBake(items, options, again).upToDate, 3) << again.str();
}

}  // namespace
