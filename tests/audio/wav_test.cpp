// WAV reading: what is accepted, what is refused and with which message, and
// that no size in the file makes the reader step outside the bytes it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/audio/audio.h"
#include "engine/audio/wav.h"
#include "engine/scene/component_types.h"
#include "sound_file_dir.h"
#include "wav_bytes.h"

namespace {
using namespace audiotest;
namespace fs = std::filesystem;

// Parses from a buffer of exactly the file's size, so reading past it is an
// AddressSanitizer fault rather than a quiet read of the next bytes.
bool ParseWavExact(const Bytes& bytes, engine::AudioClip& clip, std::string& error) {
    // For the empty file the vector's data pointer may be null, so the parser has to judge the
    // size before it touches a byte.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    return engine::ParseWav(exact.data(), exact.size(), clip, error);
}

// One accepted file and what must come out of it. The samples are interleaved, so six values at
// two channels are three frames.
struct GoodCase {
    const char* name;
    Bytes file;
    int channels;
    int rate;
    std::vector<int16_t> samples;
};

std::vector<GoodCase> GoodCases() {
    // Includes both ends of the 16-bit range, so a reader that lost the sign or rescaled the
    // values would be caught.
    const std::vector<int16_t> mono = {0, 1000, -1000, 32767, -32768};
    const std::vector<int16_t> stereo = {1, -1, 2, -2, 300, -300};
    Chunk list{"LIST", Bytes{'I', 'N', 'F', 'O', 'a', 'b', 'c', 'd'}};
    // A chunk's size leaves out its pad byte. After three bytes of body the next chunk starts four
    // bytes on; a reader that forgot the pad would look for the next id one byte early.
    Chunk odd{"junk", Bytes{9, 9, 9}};
    Chunk oddData = Data({5, 6});
    oddData.body.push_back(0x7F);  // half a frame, then the pad byte
    // Five bytes of body with no pad after them, so the file ends on an odd offset. The reader may
    // not insist on a pad byte where the file stops.
    Chunk unpaddedLast{"data", Pcm16({7, 8})};
    unpaddedLast.body.push_back(1);
    unpaddedLast.pad = false;
    // The extra bytes are added after the RIFF size has been worked out, so they lie outside what
    // the header counts.
    Bytes trailing = Riff({Fmt(1), Data(mono)});
    trailing.insert(trailing.end(), {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0});
    // DataBeforeFmt means the samples cannot be interpreted when they are first met, because the
    // channel count comes later. RiffSizeNeverPatched claims far more than the file holds and is
    // still accepted, while the bad table shows that a RIFF size too small for the chunks is
    // refused.
    return {
        {"Mono", Riff({Fmt(1, 22050), Data(mono)}), 1, 22050, mono},
        {"Stereo", Riff({Fmt(2, 44100), Data(stereo)}), 2, 44100, stereo},
        {"UnknownChunksAround", Riff({list, Fmt(1), list, Data(mono), list}), 1, 22050, mono},
        {"OddSizedChunkIsPadded", Riff({odd, Fmt(1), odd, Data(mono)}), 1, 22050, mono},
        {"DataBeforeFmt", Riff({Data(stereo), Fmt(2, 8000)}), 2, 8000, stereo},
        {"ExtensiblePcm", Riff({{"fmt ", ExtensibleFmtBody(1, 2, 48000, 16)}, Data(stereo)}), 2,
         48000, stereo},
        {"PartialLastFrameDropped", Riff({Fmt(1), oddData}), 1, 22050, {5, 6}},
        {"MissingPadAtEnd", Riff({Fmt(1), unpaddedLast}), 1, 22050, {7, 8}},
        {"RiffSizeNeverPatched", Riff({Fmt(1), Data(mono)}, 0xFFFFFFFFu), 1, 22050, mono},
        {"BytesAfterRiffIgnored", trailing, 1, 22050, mono},
    };
}

class WavGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(WavGood, ReadsFormatAndSamples) {
    const GoodCase& c = GetParam();
    engine::AudioClip clip;
    std::string error;
    // Stops here on a refusal, since the checks below would only compare an unfilled clip.
    ASSERT_TRUE(ParseWavExact(c.file, clip, error)) << error;
    EXPECT_EQ(clip.channels, c.channels);
    EXPECT_EQ(clip.sampleRate, c.rate);
    EXPECT_EQ(clip.samples, c.samples);
    EXPECT_EQ(clip.Frames(), c.samples.size() / size_t(c.channels));
}

// The row's name becomes the end of the test's name, so it has to be unique in the table and use
// only characters GoogleTest allows there, such as letters and digits. ValuesIn copies the rows,
// so the temporary vector may go.
INSTANTIATE_TEST_SUITE_P(Files, WavGood, ::testing::ValuesIn(GoodCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    Bytes file;
    const char* error;  // a part of the message
};

std::vector<BadCase> BadCases() {
    const std::vector<int16_t> s = {1, 2, 3, 4};
    // The cuts below rely on this layout: 12 bytes of RIFF header, then 8 of chunk header, then
    // the fmt body from offset 20. A cut at 30 therefore leaves 10 of the 16 bytes the body needs
    // at least, and a cut at 10 does not even finish the RIFF header.
    Bytes full = Riff({Fmt(1), Data(s)});
    Chunk longData = Data(s);
    // Claims 1000 bytes where four samples give 8.
    longData.declaredSize = 1000;
    Chunk hugeData = Data(s);
    // Chosen to wrap in 32-bit sums. With a 16-byte fmt body the data starts at offset 44, and 44
    // + 0xFFFFFFF0 wraps to 28, which would look as if it lay inside the file.
    hugeData.declaredSize = 0xFFFFFFF0u;
    // The largest size there is, and odd: rounding it up for the pad byte in 32 bits would give 0,
    // and the reader would not move past the body. Skipped chunks need the same bounds check as
    // data.
    Chunk hugeOther{"LIST", Bytes{1, 2}, 0xFFFFFFFFu};
    Chunk emptyData{"data", {}};
    Bytes notRiff = full;
    notRiff[3] = 'X';
    // Most rows break one rule. WrongBlockAlign declares 2 bytes a frame where two 16-bit channels
    // take 4. LessThanOneFrame has one 2-byte sample for a 4-byte stereo frame, which rounds down
    // to no frames and counts as empty.
    return {
        {"Empty", {}, "too short"},
        {"TruncatedRiffHeader", Bytes(full.begin(), full.begin() + 10), "too short"},
        {"HeaderOnly", Bytes(full.begin(), full.begin() + 12), "no fmt chunk"},
        {"TruncatedFmt", Bytes(full.begin(), full.begin() + 30), "runs past the end"},
        {"NotRiff", notRiff, "not a RIFF file"},
        {"NotWave", Riff({Fmt(1), Data(s)}, std::nullopt, "AVI "), "not WAVE"},
        {"DataLongerThanFile", Riff({Fmt(1), longData}), "runs past the end"},
        {"DataCutShort", Bytes(full.begin(), full.end() - 2), "runs past the end"},
        {"HugeDataSize", Riff({Fmt(1), hugeData}), "runs past the end"},
        {"HugeUnknownChunk", Riff({Fmt(1), hugeOther, Data(s)}), "'LIST'"},
        {"RiffSizeTooSmall", Riff({Fmt(1), Data(s)}, 2u), "RIFF size"},
        {"EightBit", Riff({{"fmt ", FmtBody(1, 1, 22050, 8)}, Data(s)}), "8-bit"},
        {"TwentyFourBit", Riff({{"fmt ", FmtBody(1, 1, 22050, 24)}, Data(s)}), "24-bit"},
        {"Float", Riff({{"fmt ", FmtBody(3, 1, 22050, 32)}, Data(s)}), "float"},
        {"ExtensibleFloat", Riff({{"fmt ", ExtensibleFmtBody(3, 2, 48000, 32)}, Data(s)}), "float"},
        {"Compressed", Riff({{"fmt ", FmtBody(2, 1, 22050, 4)}, Data(s)}), "format 2"},
        {"ZeroChannels", Riff({{"fmt ", FmtBody(1, 0, 22050, 16, 2)}, Data(s)}), "zero channels"},
        {"SixChannels", Riff({{"fmt ", FmtBody(1, 6, 22050, 16)}, Data(s)}), "6 channels"},
        {"ZeroRate", Riff({{"fmt ", FmtBody(1, 1, 0, 16)}, Data(s)}), "sample rate 0"},
        {"HugeRate", Riff({{"fmt ", FmtBody(1, 1, 4000000000u, 16)}, Data(s)}), "out of range"},
        {"WrongBlockAlign", Riff({{"fmt ", FmtBody(1, 2, 22050, 16, 2)}, Data(s)}),
         "block align 2"},
        {"ShortFmt", Riff({{"fmt ", Bytes(12, 1)}, Data(s)}), "needs at least 16"},
        {"NoFmt", Riff({Data(s)}), "no fmt chunk"},
        {"NoData", Riff({Fmt(1)}), "no data chunk"},
        {"EmptyData", Riff({Fmt(1), emptyData}), "no samples"},
        {"LessThanOneFrame", Riff({Fmt(2), Data({1})}), "no samples"},
        {"TwoFmt", Riff({Fmt(1), Fmt(2), Data(s)}), "second fmt"},
        {"TwoData", Riff({Fmt(1), Data(s), Data(s)}), "second data"},
    };
}

class WavBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavBad, RefusedWithMessageAndClipUntouched) {
    const BadCase& c = GetParam();
    engine::AudioClip clip;
    // Marker values. A reader that filled the clip while still checking the file would overwrite
    // them before it met the fault.
    clip.sampleRate = 123;
    clip.channels = 1;
    clip.samples = {42};
    std::string error;
    EXPECT_FALSE(ParseWavExact(c.file, clip, error));
    // Looks for a part of the message only, so the rest of the wording can change without touching
    // the table.
    EXPECT_NE(error.find(c.error), std::string::npos) << "message: " << error;
    EXPECT_EQ(clip.sampleRate, 123);
    EXPECT_EQ(clip.samples, std::vector<int16_t>{42});
}

INSTANTIATE_TEST_SUITE_P(Files, WavBad, ::testing::ValuesIn(BadCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavRobustness, EveryCutOfAFileIsRefusedWithoutReadingPastIt) {
    Chunk odd{"junk", Bytes{1, 2, 3}};
    // Data comes last and its six samples take an even 12 bytes, so the final byte belongs to a
    // sample. Were it a pad byte, the longest cut could be accepted, as MissingPadAtEnd is.
    const Bytes full = Riff({Fmt(2), odd, Data({1, 2, 3, 4, 5, 6})});
    engine::AudioClip clip;
    std::string error;
    // The whole file has to pass first, or the refusals below would prove nothing about the cuts.
    ASSERT_TRUE(ParseWavExact(full, clip, error)) << error;
    for (size_t n = 0; n < full.size(); ++n) {
        // Cleared each time, so that a message left from the previous cut cannot pass for this
        // one's.
        error.clear();
        EXPECT_FALSE(ParseWavExact(Bytes(full.begin(), full.begin() + long(n)), clip, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(WavRobustness, RandomByteDamageNeverReadsOutside) {
    const Bytes full = Riff({Fmt(2), {"LIST", Bytes{1, 2, 3}}, Data({1, 2, 3, 4, 5, 6, 7, 8})});
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        Bytes damaged = full;
        // Changes at most three bytes: a position may be drawn twice, or a byte may get the value
        // it already had.
        for (int k = 0; k < 3; ++k) damaged[rng() % damaged.size()] = uint8_t(rng() & 0xFF);
        engine::AudioClip clip;
        std::string error;
        // Damage that hits only sample values leaves a valid file, so both outcomes are allowed.
        // An accepted clip must be playable and hold whole frames, and a refusal must say why.
        if (ParseWavExact(damaged, clip, error)) {
            EXPECT_TRUE(clip.IsPlayable());
            EXPECT_EQ(clip.samples.size() % size_t(clip.channels), 0u);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(AudioClipLength, FramesOverRate) {
    engine::AudioClip clip;
    std::string error;
    std::vector<int16_t> stereo(2 * 11025, 0);
    ASSERT_TRUE(ParseWavExact(Riff({Fmt(2, 22050), Data(stereo)}), clip, error)) << error;
    // 22050 interleaved values at two channels are 11025 frames, which last half a second at 22050
    // frames a second.
    EXPECT_EQ(clip.Frames(), 11025u);
    EXPECT_DOUBLE_EQ(clip.Length(), 0.5);

    auto tone = engine::MakeTone(440, 1.5f, 8000);
    // 1.5 seconds at 8000 frames a second.
    EXPECT_EQ(tone->Frames(), 12000u);
    EXPECT_DOUBLE_EQ(tone->Length(), 1.5);
    EXPECT_DOUBLE_EQ(engine::AudioClip{}.Length(), 0.0);
}

class WavFiles : public SoundFileDir {};

TEST_F(WavFiles, LoadNamesTheClipAfterTheFile) {
    const std::string path = Write("ok.sound.wav", Riff({Fmt(1, 16000), Data({1, 2, 3, 4})}));
    std::string error;
    auto clip = engine::LoadWavFile(path, error);
    ASSERT_TRUE(clip) << error;
    // Only the last extension is dropped; the earlier dot stays in the name.
    EXPECT_EQ(clip->name, "ok.sound");
    EXPECT_EQ(clip->path, path);
    EXPECT_EQ(clip->sampleRate, 16000);
    EXPECT_EQ(clip->Frames(), 4u);
}

TEST_F(WavFiles, MissingAndOversizedFilesRefused) {
    std::string error;
    EXPECT_FALSE(engine::LoadWavFile((dir / "none.wav").string(), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

    // Sparse: the size alone must refuse it, before anything is read.
    const std::string big = Write("big.wav", Riff({Fmt(1), Data({1, 2})}));
    // One byte over the limit. The header still describes two good samples and bytes after the
    // RIFF part are ignored, so nothing but the size limit can refuse this file.
    fs::resize_file(big, engine::kMaxWavBytes + 1);
    error.clear();
    EXPECT_FALSE(engine::LoadWavFile(big, error));
    EXPECT_NE(error.find("more than"), std::string::npos) << error;
}

TEST_F(WavFiles, RegisteredAsClipAssetType) {
    // Comes before the lookup, which expects the "clip" type to be registered.
    engine::RegisterAudioComponents();
    const engine::AssetType* type = engine::AssetTypes::Get().Find("clip");
    ASSERT_TRUE(type);
    std::string error;
    auto asset = type->load(Write("a.wav", Riff({Fmt(2), Data({1, 2})})), error);
    // A null asset casts to null too, so the assert below covers a failed load as well as an asset
    // of the wrong type.
    auto clip = std::dynamic_pointer_cast<engine::AudioClip>(asset);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 2);

    error.clear();
    // This file also lacks a data chunk, yet the message must name the 8-bit format.
    EXPECT_FALSE(type->load(Write("bad.wav", Riff({{"fmt ", FmtBody(1, 1, 22050, 8)}})), error));
    EXPECT_NE(error.find("8-bit"), std::string::npos) << error;
}

}  // namespace
