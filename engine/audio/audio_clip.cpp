/*
 * Builds clips from samples in memory. MakeTone and MakeConstant generate mono samples and finish
 * through MakeClip, which stores what it is given unchecked, so IsPlayable is what tells whether
 * the result can be played.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> MakeClip(std::string name, int sampleRate, int channels,
                                    std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> MakeTone(float frequency, float seconds, int sampleRate, float amplitude,
                                    std::string name) {
    // Written as a negation so that a NaN length is caught as well. The caller gets an empty clip,
    // not null.
    if (sampleRate <= 0 || !(seconds > 0)) return MakeClip(std::move(name), sampleRate, 1, {});
    const auto frames = static_cast<size_t>(std::lround(double(seconds) * sampleRate));
    // Clamping the amplitude keeps samples within 16 bits for the cast below; 0.5 gives a peak of
    // 16383.5.
    const double peak = std::clamp(double(amplitude), 0.0, 1.0) * 32767.0;
    const double step = 2.0 * 3.14159265358979323846 * double(frequency) / double(sampleRate);
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(std::lround(peak * std::sin(step * double(i))));
    return MakeClip(std::move(name), sampleRate, 1, std::move(samples));
}

std::shared_ptr<AudioClip> MakeConstant(int16_t value, size_t frames, int sampleRate,
                                        std::string name) {
    return MakeClip(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, value));
}

}  // namespace engine
