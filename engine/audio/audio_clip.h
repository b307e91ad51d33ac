#pragma once
// A sound loaded once and shared: 16-bit PCM, mono or stereo, interleaved.
// A clip is never changed once made: the software mixer reads its samples
// from the audio thread without a lock on the clip itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"

namespace engine {

struct AudioClip : Asset {
    static constexpr const char* kAssetType = "clip";

    int sampleRate = 0;            // frames per second
    int channels = 0;              // 1 (mono) or 2 (stereo)
    std::vector<int16_t> samples;  // frames * channels, interleaved L R L R

    // Whole frames held (a trailing partial frame is never counted).
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
    // Duration in seconds; 0 for an empty or malformed clip.
    double Length() const { return sampleRate > 0 ? double(Frames()) / double(sampleRate) : 0.0; }
    // True when the mixer can play it: 1 or 2 channels, a positive rate, samples.
    bool IsPlayable() const {
        return (channels == 1 || channels == 2) && sampleRate > 0 && Frames() > 0;
    }
};

// A clip from interleaved samples already in memory.
std::shared_ptr<AudioClip> MakeClip(std::string name, int sampleRate, int channels,
                                    std::vector<int16_t> samples);

// A mono sine tone of the given frequency (Hz), length (seconds) and peak
// amplitude (0..1), for tests and generated beeps.
std::shared_ptr<AudioClip> MakeTone(float frequency, float seconds, int sampleRate = 22050,
                                    float amplitude = 0.5f, std::string name = "tone");

// A mono clip holding one value in every sample (tests of gains and lengths).
std::shared_ptr<AudioClip> MakeConstant(int16_t value, size_t frames, int sampleRate = 22050,
                                        std::string name = "constant");

}  // namespace engine
