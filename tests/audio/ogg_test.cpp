// Ogg Vorbis reading: real files decode to their sound, and a file cut short,
// damaged or padded is refused with a message saying what is wrong, before
// the decoder sees a byte of it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/audio.h"
#include "engine/scene/component_types.h"
#include "sound_file_dir.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadData(const std::string& name) {
    std::ifstream in(std::string(KIDS_AUDIO_TEST_DATA) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offsets of the pages, walked by their own lengths.
std::vector<size_t> Pages(const Bytes& b) {
    std::vector<size_t> at;
    for (size_t pos = 0; pos + 27 <= b.size();) {
        at.push_back(pos);
        size_t body = 0;
        for (size_t i = 0; i < b[pos + 26]; ++i) body += b[pos + 27 + i];
        pos += 27 + b[pos + 26] + body;
    }
    return at;
}

size_t PageLength(const Bytes& b, size_t at) {
    size_t body = 0;
    for (size_t i = 0; i < b[at + 26]; ++i) body += b[at + 27 + i];
    return 27 + b[at + 26] + body;
}

// Mends the checksum of the page at `at` after a change, so the change
// reaches the check meant for it.
void Mend(Bytes& b, size_t at) {
    const uint32_t crc = engine::OggPageChecksum(b.data() + at, PageLength(b, at));
    for (int i = 0; i < 4; ++i) b[at + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
}

// Parses from a buffer of exactly the file's size, so reading past it is an
// AddressSanitizer fault rather than a quiet read of the next bytes.
bool ParseOggExact(const Bytes& bytes, engine::AudioClip& clip, std::string& error) {
    Bytes exact(bytes.begin(), bytes.end());
    return engine::ParseOgg(exact.data(), exact.size(), clip, error);
}

TEST(OggRead, RealFilesDecodeToTheirSound) {
    struct Case {
        const char* file;
        int channels, rate;
        double seconds;
    };
    for (const Case& c :
         {Case{"tone_mono.ogg", 1, 22050, 0.25}, Case{"tone_stereo.ogg", 2, 44100, 0.1}}) {
        SCOPED_TRACE(c.file);
        engine::AudioClip clip;
        std::string error;
        ASSERT_TRUE(ParseOggExact(ReadData(c.file), clip, error)) << error;
        EXPECT_EQ(clip.channels, c.channels);
        EXPECT_EQ(clip.sampleRate, c.rate);
        // The encoder's granule positions give the exact length back.
        EXPECT_EQ(clip.Frames(), size_t(c.seconds * c.rate));
        // A sine at half scale: its peak and its mean power come back.
        int peak = 0;
        double power = 0;
        for (size_t i = 0; i < clip.Frames(); ++i) {
            const int s = clip.samples[i * size_t(clip.channels)];
            peak = std::max(peak, std::abs(s));
            power += double(s) * s;
        }
        EXPECT_NEAR(peak, 16384, 1600);
        EXPECT_NEAR(std::sqrt(power / double(clip.Frames())), 16384 / std::sqrt(2.0), 1200);
    }
}

TEST(OggRead, DamagedFilesRefusedWithWhatIsWrong) {
    const Bytes good = ReadData("tone_mono.ogg");
    const std::vector<size_t> pages = Pages(good);
    ASSERT_EQ(pages.size(), 3u);  // identification, comment and setup, sound
    const size_t last = pages[2];
    struct Case {
        const char* name;
        Bytes bytes;
        std::string message;
    };
    auto flipped = [&](size_t at) {
        Bytes b = good;
        b[at] ^= 0x40;
        return b;
    };
    auto renumbered = [&] {
        Bytes b = good;
        b[last + 18] = 7;
        Mend(b, last);
        return b;
    };
    auto notVorbis = [&] {
        Bytes b = good;
        b[pages[0] + 28 + 5] = 'z';  // "vorbis" in the identification header
        Mend(b, pages[0]);
        return b;
    };
    // A comment length past its packet, checksum mended: the decoder would
    // trust it and write far outside its memory.
    auto longComment = [&] {
        Bytes b = good;
        const size_t packet = pages[1] + 27 + b[pages[1] + 26];
        for (size_t i = 0; i < 4; ++i) b[packet + 7 + i] = 0xFF;
        Mend(b, pages[1]);
        return b;
    };
    auto padded = good;
    padded.push_back(0);
    auto twice = good;
    twice.insert(twice.end(), good.begin(), good.end());
    const std::vector<Case> cases = {
        {"Empty", {}, "empty"},
        {"NotOgg", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, "no Ogg page"},
        {"CutInsideTheFirstHeader", Bytes(good.begin(), good.begin() + 20), "cut short"},
        {"CutInsideTheSoundPage", Bytes(good.begin(), good.begin() + long(last + 100)),
         "is cut short"},
        {"CutBeforeTheLastPage", Bytes(good.begin(), good.begin() + long(last)), "no last page"},
        {"SoundByteFlipped", flipped(last + 200),
         "page 2 (byte " + std::to_string(last) + ") is damaged"},
        {"HeaderByteFlipped", flipped(pages[1] + 40), "page 1"},
        {"PageMissing", renumbered(), "a page before it is missing"},
        {"NotVorbis", notVorbis(), "not a Vorbis stream"},
        {"CommentLongerThanItsPacket", longComment(), "comment header is damaged"},
        {"ByteAfterTheEnd", padded, "after the stream's last page"},
        {"TwoStreams", twice, "after the stream's last page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::AudioClip clip;
        clip.sampleRate = 123;
        std::string error;
        EXPECT_FALSE(ParseOggExact(c.bytes, clip, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(clip.sampleRate, 123) << "the clip changed on a refusal";
        EXPECT_TRUE(clip.samples.empty());
    }
}

// Every cut of a real file: never read past the bytes held, never a clip.
TEST(OggRead, EveryCutOfARealFileIsRefused) {
    const Bytes good = ReadData("tone_stereo.ogg");
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        engine::AudioClip clip;
        std::string error;
        EXPECT_FALSE(ParseOggExact(Bytes(good.begin(), good.begin() + long(cut)), clip, error))
            << cut;
        EXPECT_FALSE(error.empty()) << cut;
    }
}

class ClipFiles : public audiotest::SoundFileDir {};

// The loader goes by the bytes: a sound keeps playing when a file is renamed.
TEST_F(ClipFiles, FormatFollowsTheBytesNotTheName) {
    Bytes wav = {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't', ' ',
                 16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x80, 0x3E, 0,   0,
                 2,   0,   16,  0,   'd', 'a', 't', 'a', 4,    0,    0,   0,   1,    0,    2,   0};
    engine::RegisterAudioComponents();
    const engine::AssetType* type = engine::AssetTypes::Get().Find("clip");
    ASSERT_TRUE(type);
    struct Case {
        const char* file;
        Bytes bytes;
        int rate;
    };
    for (const Case& c :
         {Case{"voice.ogg", ReadData("tone_mono.ogg"), 22050},
          Case{"voice.wav", ReadData("tone_stereo.ogg"), 44100}, Case{"beep.ogg", wav, 8000}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto clip =
            std::dynamic_pointer_cast<engine::AudioClip>(type->load(Write(c.file, c.bytes), error));
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->name, "voice" == std::string(c.file).substr(0, 5) ? "voice" : "beep");
    }
}

TEST_F(ClipFiles, DamagedAndMissingFilesGiveTheReason) {
    Bytes cut = ReadData("tone_mono.ogg");
    ASSERT_GT(cut.size(), 10u);
    cut.erase(cut.end() - 10, cut.end());  // the last page cut short
    std::string error;
    EXPECT_FALSE(engine::LoadClipFile(Write("cut.ogg", cut), error));
    EXPECT_NE(error.find("cut short"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(engine::LoadClipFile((dir / "none.ogg").string(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
