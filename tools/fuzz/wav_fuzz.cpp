// Arbitrary bytes as a WAV file: refused with a reason or read into samples
// that match the stated format.
#include <cstdint>
#include <string>

#include "engine/audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AudioClip clip;
    std::string error;
    if (!engine::ParseWav(data, size, clip, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate < engine::kMinWavRate ||
        clip.sampleRate > engine::kMaxWavRate || clip.samples.empty() ||
        clip.samples.size() % static_cast<size_t>(clip.channels) != 0 ||
        clip.samples.size() * 2 > size)
        __builtin_trap();
    return 0;
}
