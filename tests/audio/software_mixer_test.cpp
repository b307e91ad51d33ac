// The software mixer's PCM: sample values of mixed voices, clip ends,
// resampling, looping, per-source pause, mute and stop, and the lock between
// the main thread and a mixing thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/software_mixer.h"
#include "engine/log.h"

namespace {
using engine::AudioClip;
using engine::SoftwareMixer;
using engine::VoiceOwner;

// Fills in a start request for one source, by default as its own clip, played once at full volume.
// The name built from the id, such as "Source1", reaches the log line checked in the voice limit
// test. Pause, Resume, SetVolume and Stop are later called with an empty name, so voices have to
// be found by the id alone.
engine::VoiceStart Voice(uint64_t source, std::shared_ptr<const AudioClip> clip,
                         float volume = 1.0f, bool oneShot = false, bool loop = false) {
    engine::VoiceStart v;
    v.owner = {source, "Source" + std::to_string(source)};
    v.clip = std::move(clip);
    v.volume = volume;
    v.oneShot = oneShot;
    v.loop = loop;
    return v;
}

// Sample i is i + 1, so a mixed value says which frame it came from.
std::shared_ptr<AudioClip> Ramp(size_t frames, int rate) {
    std::vector<int16_t> s(frames);
    // The values stay positive only up to 32767 frames; a longer ramp would wrap in the cast.
    for (size_t i = 0; i < frames; ++i) s[i] = int16_t(i + 1);
    return engine::MakeClip("ramp", rate, 1, std::move(s));
}

std::vector<float> Mix(SoftwareMixer& m, size_t frames, int rate) {
    // 99 lies far outside the output range, so a sample the mixer fails to write shows up in the
    // comparison instead of passing as silence. Two floats per frame, left then right.
    std::vector<float> out(2 * frames, 99.0f);
    m.MixFloat(out.data(), frames, rate);
    return out;
}

// Scales a 16-bit sample to the mixer's float range: 16384 becomes 0.5 and -32768 becomes -1.
constexpr float kUnit = 1.0f / 32768.0f;

TEST(SoftwareMixer, MixesTwoTonesWithTheirVolumes) {
    auto a = engine::MakeTone(440, 0.1f, 22050, 0.5f);
    auto b = engine::MakeTone(660, 0.1f, 22050, 0.5f);
    SoftwareMixer m;
    m.Start(Voice(1, a, 0.5f));
    auto shot = Voice(2, b, 0.8f, true);
    // The start volume and the scale multiply: 0.8 * 0.5 gives the 0.4 expected of the second tone
    // below.
    shot.volumeScale = 0.5f;
    m.Start(shot);
    const auto out = Mix(m, 1000, 22050);
    for (size_t i = 0; i < 1000; ++i) {
        const float want = (0.5f * a->samples[i] + 0.4f * b->samples[i]) * kUnit;
        ASSERT_NEAR(out[2 * i], want, 1e-6f) << i;
        ASSERT_EQ(out[2 * i + 1], out[2 * i]) << "mono goes to both sides";
    }
}

TEST(SoftwareMixer, StereoClipKeepsItsSides) {
    SoftwareMixer m;
    m.Start(Voice(1, engine::MakeClip("lr", 8000, 2, {1000, -2000, 3000, -4000})));
    // One frame more than the clip holds, so the last pair has to be silence.
    const auto out = Mix(m, 3, 8000);
    EXPECT_EQ(out,
              (std::vector<float>{1000 * kUnit, -2000 * kUnit, 3000 * kUnit, -4000 * kUnit, 0, 0}));
}

struct RateCase {
    const char* name;
    int clipRate;
    int outRate;
};

class SoftwareMixerRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(SoftwareMixerRates, StopsAtTheClipEndWithoutReadingPastIt) {
    const RateCase& c = GetParam();
    // Exactly sized samples: a read past the end is an AddressSanitizer fault.
    auto clip = engine::MakeConstant(8000, 101, c.clipRate);
    SoftwareMixer m;
    m.Start(Voice(1, clip));
    // Output frame i reads the clip at i * clipRate / outRate, and sounds while that is below 101.
    // From 22050 to 48000 Hz that is 219.86, so 220 frames: the last one reads at about 100.6,
    // beyond the final sample, and must still give the full 8000 rather than fade towards zero.
    const size_t expected = size_t(std::ceil(101.0 * c.outRate / c.clipRate));
    const auto out = Mix(m, expected + 50, c.outRate);
    for (size_t i = 0; i < expected; ++i) ASSERT_FLOAT_EQ(out[2 * i], 8000 * kUnit) << i;
    for (size_t i = expected; i < expected + 50; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
    EXPECT_EQ(m.ActiveVoices(), 0u);
    // A further mix after the voice has ended must still overwrite the whole buffer with zeros.
    EXPECT_EQ(Mix(m, 10, c.outRate), std::vector<float>(20, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Rates, SoftwareMixerRates,
                         ::testing::Values(RateCase{"Same", 22050, 22050},
                                           RateCase{"Up", 22050, 48000},
                                           RateCase{"Down", 48000, 8000},
                                           RateCase{"Odd", 44100, 48000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareMixer, ResamplingKeepsLengthAndPitch) {
    // One second of a 441 Hz tone at 22050 Hz: at 48000 Hz it must still last
    // one second and cross zero as often.
    auto tone = engine::MakeTone(441, 1.0f, 22050, 0.5f);
    SoftwareMixer m;
    m.Start(Voice(1, tone));
    // The 100 frames past the second show whether the tone runs on too long.
    const auto out = Mix(m, 48100, 48000);
    size_t last = 0, crossings = 0;
    for (size_t i = 0; i < 48100; ++i) {
        if (out[2 * i] != 0.0f) last = i;
        // Counts sign changes on the left side. A 441 Hz tone crosses zero twice a cycle, hence
        // about 882; stopping at frame 48000 keeps the step into the silence after the clip out of
        // the count.
        if (i > 0 && i < 48000 && (out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
    }
    EXPECT_NEAR(double(last), 47999.0, 2.0);
    EXPECT_NEAR(double(crossings), 882.0, 2.0);
    // Interpolated values lie on the tone: frame 1000 at 48 kHz is 459.375 at 22.05 kHz.
    const float want =
        (tone->samples[459] + 0.375f * (tone->samples[460] - tone->samples[459])) * kUnit;
    EXPECT_NEAR(out[2000], want, 1e-5f);
}

// The clip position between two calls is usually a fraction of a frame and has to carry over
// without rounding, since the floats are compared for exact equality. The clip lasts about 653
// output frames, so its end falls inside the last piece and is compared too.
TEST(SoftwareMixer, SmallBuffersGiveTheSameSoundAsOneBig) {
    auto clip = Ramp(300, 22050);
    SoftwareMixer whole, pieces;
    whole.Start(Voice(1, clip));
    pieces.Start(Voice(1, clip));
    const auto expected = Mix(whole, 700, 48000);
    std::vector<float> got;
    // The sizes add up to 700, the length of the single mix.
    for (size_t n : {1, 7, 64, 128, 500}) {
        auto part = Mix(pieces, n, 48000);
        got.insert(got.end(), part.begin(), part.end());
    }
    got.resize(expected.size());
    EXPECT_EQ(got, expected);
}

TEST(SoftwareMixer, LoopWrapsToTheStart) {
    SoftwareMixer m;
    m.Start(Voice(1, Ramp(100, 8000), 1.0f, false, true));
    const auto out = Mix(m, 250, 8000);
    // Two and a half passes: output frame 99 holds 100, and frame 100 holds 1 again with no gap
    // between them.
    for (size_t i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[2 * i], float(i % 100 + 1) * kUnit) << i;
    EXPECT_EQ(m.ActiveVoices(), 1u);
}

// Each ramp value tells how far its voice has come. After ten frames source 1 stops at value 11
// while source 2 moves on, so the final sum of 35 is 11 from source 1, 22 from source 2 and 2 from
// the one-shot. A voice that moved while paused, or restarted on resume, would change that sum.
TEST(SoftwareMixer, PauseHoldsThePositionAndResumeGoesOn) {
    SoftwareMixer m;
    m.Start(Voice(1, Ramp(100, 8000)));
    m.Start(Voice(2, Ramp(100, 8000)));
    Mix(m, 10, 8000);
    m.Pause({1, ""}, 0);
    auto out = Mix(m, 10, 8000);
    EXPECT_FLOAT_EQ(out[0], 11 * kUnit) << "only source 2 sounds";
    // As a one-shot it joins the paused clip instead of replacing it, which lets the resume below
    // find the old position. Pausing holds the voices the source has at that moment, not those it
    // starts later.
    m.Start(Voice(1, Ramp(100, 8000), 1.0f, true));  // started while paused: plays
    out = Mix(m, 1, 8000);
    EXPECT_FLOAT_EQ(out[0], (21 + 1) * kUnit);
    m.Resume({1, ""}, 0);
    out = Mix(m, 1, 8000);
    EXPECT_FLOAT_EQ(out[0], (11 + 22 + 2) * kUnit) << "source 1 goes on from frame 11";
}

TEST(SoftwareMixer, MutedVoiceIsSilentButMovesOn) {
    SoftwareMixer m;
    m.Start(Voice(1, Ramp(100, 8000)));
    m.SetVolume({1, ""}, 1.0f, true, 0);
    EXPECT_EQ(Mix(m, 40, 8000), std::vector<float>(80, 0.0f));
    // The 40 muted frames count as played, so the next value is 41, at half volume.
    m.SetVolume({1, ""}, 0.5f, false, 0);
    auto out = Mix(m, 1, 8000);
    EXPECT_FLOAT_EQ(out[0], 0.5f * 41 * kUnit);
    // 59 frames of the clip are left, so this mix runs past its end.
    Mix(m, 100, 8000);
    EXPECT_EQ(m.ActiveVoices(), 0u) << "a muted voice ends when its clip does";
}

// A source has one clip of its own, so the 200 takes the place of the 100, while both one-shots
// sound on top: 200 + 1000 + 1000 = 2200. Stop ends the one-shots along with the source's own
// clip.
TEST(SoftwareMixer, StartOfOwnClipReplacesItAndOneShotsAdd) {
    SoftwareMixer m;
    m.Start(Voice(1, engine::MakeConstant(100, 50, 8000)));
    m.Start(Voice(1, engine::MakeConstant(200, 50, 8000)));
    m.Start(Voice(1, engine::MakeConstant(1000, 50, 8000), 1.0f, true));
    m.Start(Voice(1, engine::MakeConstant(1000, 50, 8000), 1.0f, true));
    EXPECT_EQ(m.ActiveVoices(), 3u);
    EXPECT_FLOAT_EQ(Mix(m, 1, 8000)[0], 2200 * kUnit);
    m.Stop({1, ""}, 0);
    EXPECT_EQ(m.ActiveVoices(), 0u);
    EXPECT_FLOAT_EQ(Mix(m, 1, 8000)[0], 0.0f);
}

// The sums -62768 and 60000 must stop at the 16-bit limits instead of wrapping round to the other
// sign, while -5 and 12345 must survive the way through the mixer without a rounding error.
TEST(SoftwareMixer, Int16OutputIsExactAndClamped) {
    SoftwareMixer m;
    m.Start(Voice(1, engine::MakeClip("a", 8000, 1, {-32768, -5, 12345, 30000})));
    m.Start(Voice(2, engine::MakeClip("b", 8000, 1, {-30000, 0, 0, 30000})));
    // Prefilled with 7 so that a tail left unwritten after the four clip frames fails the check
    // for zeros.
    std::vector<int16_t> out(2 * 600, 7);
    m.MixInt16(out.data(), 600, 8000);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 8),
              (std::vector<int16_t>{-32768, -32768, -5, -5, 12345, 12345, 32767, 32767}));
    EXPECT_TRUE(std::all_of(out.begin() + 8, out.end(), [](int16_t s) { return s == 0; }));
}

TEST(SoftwareMixer, VoicesPastTheLimitAreDroppedWithALogLine) {
    // The log is shared by all tests, so earlier lines would upset the count.
    engine::Log::Clear();
    SoftwareMixer m(2);
    // One-shots, because a source's own clips would replace each other and never reach the limit
    // of two.
    m.Start(Voice(1, engine::MakeConstant(100, 10, 8000), 1.0f, true));
    m.Start(Voice(1, engine::MakeConstant(100, 10, 8000), 1.0f, true));
    m.Start(Voice(1, engine::MakeConstant(100, 10, 8000, "third"), 1.0f, true));
    EXPECT_EQ(m.ActiveVoices(), 2u);
    EXPECT_EQ(engine::Log::Count("dropped 'third' on Source1"), 1);
    Mix(m, 20, 8000);  // both end: their slots are free again
    m.Start(Voice(1, engine::MakeConstant(100, 10, 8000), 1.0f, true));
    EXPECT_EQ(m.ActiveVoices(), 1u);
}

TEST(SoftwareMixer, ZeroRateGivesSilence) {
    SoftwareMixer m;
    m.Start(Voice(1, engine::MakeConstant(100, 10, 8000)));
    // No step through the clip can be worked out from a zero rate, yet the buffer still has to be
    // cleared.
    EXPECT_EQ(Mix(m, 4, 0), std::vector<float>(8, 0.0f));
}

// One thread mixes while the other starts, pauses, mutes and stops voices of five sources. The
// differing divisors vary the mix of calls from round to round, and a limit of 8 makes it possible
// for starts to be refused along the way.
TEST(SoftwareMixer, MixThreadAndMainThreadShareTheVoices) {
    SoftwareMixer m(8);
    std::atomic<bool> done{false};
    // The mixing thread only raises this flag; the result is checked on the main thread after the
    // join.
    std::atomic<bool> outOfRange{false};
    std::thread device([&] {
        std::vector<int16_t> buffer(2 * 256);
        float fbuffer[2 * 64];
        for (int i = 0; i < 4000 && !done; ++i) {
            m.MixInt16(buffer.data(), 256, 48000);
            m.MixFloat(fbuffer, 64, 44100);
            // Eight tones of 0.9 could add up to 7.2, so this holds only if the float output is
            // clamped as well.
            for (float f : fbuffer)
                if (f < -1.0f || f > 1.0f) outOfRange = true;
        }
    });
    for (int i = 0; i < 500; ++i) {
        const uint64_t source = uint64_t(i % 5);
        m.Start(Voice(source, engine::MakeTone(200.0f + float(i), 0.05f, 22050, 0.9f), 1.0f,
                      i % 2 == 0, i % 7 == 0));
        if (i % 3 == 0) m.Pause({source, ""}, 0);
        if (i % 4 == 0) m.Resume({source, ""}, 0);
        if (i % 5 == 0) m.SetVolume({source, ""}, 0.5f, i % 10 == 0, 0);
        if (i % 6 == 0) m.Stop({source, ""}, 0);
    }
    // Looping voices never end by themselves, so each source is stopped once the starts are over.
    // Without this the count of zero below could not be relied on.
    for (uint64_t s = 0; s < 5; ++s) m.Stop({s, ""}, 0);
    done = true;
    device.join();
    EXPECT_FALSE(outOfRange);
    EXPECT_EQ(m.ActiveVoices(), 0u);
    EXPECT_EQ(Mix(m, 16, 48000), std::vector<float>(32, 0.0f));
}

}  // namespace
