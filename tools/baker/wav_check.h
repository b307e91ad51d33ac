#pragma once
// Reads a WAV header, so every baked clip is checked before it replaces the old one.
#include <cstdint>
#include <string>

namespace baker {

struct WavInfo {
    int formatTag = 0;  // 1 for PCM (also when given through the extensible header)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    uint32_t dataBytes = 0;

    double Seconds() const;
};

// Empty string on success, else why the file is not a WAV it can read.
std::string ReadWavInfo(const std::string& path, WavInfo& info);

// The clip format the app loads: 16-bit PCM, mono, 22050 Hz, and a length in
// [minSeconds, maxSeconds]. Empty string when it is.
std::string CheckClip(const std::string& path, double minSeconds, double maxSeconds);

constexpr int kClipRate = 22050;

}  // namespace baker
