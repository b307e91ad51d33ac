/*
 * Reads a whole WAV file into memory, walks its RIFF chunks to fill a WavInfo, and judges a clip
 * by the result. CheckClip calls ReadWavInfo first and passes its error on, then compares the
 * format, and only then the length that Seconds works out. Errors travel as text, with an empty
 * string for success.
 */
#include "tools/baker/wav_check.h"

#include <cstdio>
#include <fstream>
#include <vector>

namespace baker {

namespace {

// Little-endian. The top byte is widened before the shift, because an int of 0x80 or more moved up
// by 24 would reach the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// Counts whole frames only: 44100 bytes of 16-bit mono are 22050 frames of 2 bytes, 1.0 s at 22050
// Hz. A zero frame size or rate gives 0 instead of a division by zero.
double WavInfo::Seconds() const {
    const int frameBytes = channels * bitsPerSample / 8;
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    return static_cast<double>(dataBytes / static_cast<uint32_t>(frameBytes)) / sampleRate;
}

std::string ReadWavInfo(const std::string& path, WavInfo& info) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF" ||
        std::string(bytes.begin() + 8, bytes.begin() + 12) != "WAVE")
        return path + " is not a RIFF WAVE file";
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + pos, bytes.begin() + pos + 4);
        const uint32_t size = U32(&bytes[pos + 4]);
        const size_t body = pos + 8;
        if (id == "fmt ") {
            if (size < 16 || body + size > bytes.size()) return path + ": short fmt chunk";
            info.formatTag = U16(&bytes[body]);
            info.channels = U16(&bytes[body + 2]);
            info.sampleRate = static_cast<int>(U32(&bytes[body + 4]));
            info.bitsPerSample = U16(&bytes[body + 14]);
            // An extensible header keeps the real tag at offset 24; the size test keeps that read
            // inside the chunk.
            if (info.formatTag == 0xFFFE && size >= 40) info.formatTag = U16(&bytes[body + 24]);
            haveFormat = true;
        } else if (id == "data") {
            // Some writers leave the size of a streamed data chunk unset; trust the file then.
            const size_t left = bytes.size() - body;
            info.dataBytes = static_cast<uint32_t>(size <= left ? size : left);
            haveData = true;
            // The walk ends here, so a fmt chunk has to come before the data.
            break;
        }
        // Chunks are padded to even lengths: a 5-byte body at 20 puts the next header at 26.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) return path + " has no fmt chunk";
    if (!haveData) return path + " has no data chunk";
    return "";
}

std::string CheckClip(const std::string& path, double minSeconds, double maxSeconds) {
    WavInfo info;
    std::string error = ReadWavInfo(path, info);
    if (!error.empty()) return error;
    if (info.formatTag != 1 || info.bitsPerSample != 16 || info.channels != 1 ||
        info.sampleRate != kClipRate)
        return path + " is not 16-bit PCM mono at 22050 Hz (format " +
               std::to_string(info.formatTag) + ", " + std::to_string(info.bitsPerSample) +
               " bits, " + std::to_string(info.channels) + " channels, " +
               std::to_string(info.sampleRate) + " Hz)";
    const double seconds = info.Seconds();
    if (seconds < minSeconds || seconds > maxSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, " lasts %.3f s, expected %.2f to %.2f s", seconds,
                      minSeconds, maxSeconds);
        return path + text;
    }
    return "";
}

}  // namespace baker
