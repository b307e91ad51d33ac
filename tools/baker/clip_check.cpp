#include "tools/baker/clip_check.h"

#include <cstdio>

#include "engine/audio/clip_file.h"

namespace baker {

namespace {
// Vorbis quality 2 of -1..10 (about 45 kbit/s at this rate): speech stays
// clear for small listeners at a fifth of the PCM size.
const char* const kVorbisQuality = "2";
}  // namespace

std::vector<std::string> EncodeArgs(const std::string& outPath) {
    return {"-t", "vorbis", "-C", kVorbisQuality, outPath};
}

std::string CheckClip(const std::string& path, double minSeconds, double maxSeconds) {
    std::string error;
    const auto clip = engine::LoadClipFile(path, error);
    if (!clip) return path + " cannot be read back: " + error;
    if (clip->channels != 1 || clip->sampleRate != kClipRate)
        return path + " is not mono at " + std::to_string(kClipRate) + " Hz (" +
               std::to_string(clip->channels) + " channels, " + std::to_string(clip->sampleRate) +
               " Hz)";
    const double seconds = clip->Length();
    if (seconds < minSeconds || seconds > maxSeconds) {
        char text[160];
        std::snprintf(text, sizeof text, " lasts %.3f s, expected %.2f to %.2f s", seconds,
                      minSeconds, maxSeconds);
        return path + text;
    }
    return "";
}

}  // namespace baker
