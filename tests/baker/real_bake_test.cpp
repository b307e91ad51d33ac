// One real bake with the machine's espeak-ng, sox and emoji font, the files
// read back by the engine and, for the sounds, by a second decoder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "engine/audio/clip_file.h"
#include "tests/kit/temp_dir.h"
#include "tools/baker/bake_runner.h"
#include "tools/baker/catalogue.h"
#include "tools/baker/process.h"

namespace {

// The clip as libvorbis (through sox) decodes it: 16-bit mono samples at the
// app's rate, a second reader beside the engine's own.
std::vector<int16_t> SoxSamples(const std::string& path, const std::string& rawPath) {
    const baker::ProcessResult r =
        baker::RunProcess({"sox", path, "-t", "raw", "-e", "signed-integer", "-b", "16", "-c", "1",
                           "-r", "22050", rawPath});
    if (!r.Succeeded()) return {};
    std::ifstream in(rawPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    std::vector<int16_t> samples(b.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<unsigned char>(b[2 * i]) |
                                          (static_cast<unsigned char>(b[2 * i + 1]) << 8));
    return samples;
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
        Pick({"voices/letter_A.ogg", "effects/correct.ogg", "sprites/star_full.png"});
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
         {ClipCase{"voices/letter_A.ogg", 0.15, 1.0}, ClipCase{"effects/correct.ogg", 0.2, 1.5}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        const auto clip = engine::LoadClipFile(dir.File(c.file), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        const std::vector<int16_t>& samples = clip->samples;
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << "nearly silent";
        EXPECT_LT(peak, 32767) << "clipped";
        // Trimmed and faded: it starts and ends near silence, without a click.
        EXPECT_LT(std::abs(samples.front()), 2000);
        EXPECT_LT(std::abs(samples.back()), 2000);

        // Another decoder hears the same sound: as long, and close sample by sample.
        const std::vector<int16_t> other = SoxSamples(dir.File(c.file), dir.File("check.raw"));
        ASSERT_EQ(other.size(), samples.size());
        double error2 = 0, signal2 = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double d = double(samples[i]) - double(other[i]);
            error2 += d * d;
            signal2 += double(other[i]) * double(other[i]);
        }
        EXPECT_LT(error2, signal2 * 1e-4) << "the two decoders disagree";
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
