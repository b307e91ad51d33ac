// Arbitrary bytes as an Ogg Vorbis file: refused with a reason or decoded into
// samples of the stated format. Each input is tried twice: as given (the page
// checks), and with every page's checksum mended, so the decoder behind the
// checks sees damaged streams too.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ogg.h"
#include "engine/audio/wav.h"

namespace {

void Check(const uint8_t* data, size_t size) {
    engine::AudioClip clip;
    std::string error;
    if (!engine::ParseOgg(data, size, clip, error)) {
        if (error.empty() || !clip.samples.empty()) __builtin_trap();
        return;
    }
    if (clip.channels < 1 || clip.channels > 2 || clip.sampleRate < engine::kMinWavRate ||
        clip.sampleRate > engine::kMaxWavRate || clip.samples.empty() ||
        clip.samples.size() > engine::kMaxOggSamples ||
        clip.samples.size() % static_cast<size_t>(clip.channels) != 0)
        __builtin_trap();
}

// The same bytes with each page's checksum written over, as far as pages go.
std::vector<uint8_t> Mended(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b(data, data + size);
    for (size_t pos = 0; size - pos >= 27 && size - pos >= 27 + size_t(b[pos + 26]);) {
        size_t length = 27 + b[pos + 26];
        for (size_t i = 0; i < b[pos + 26]; ++i) length += b[pos + 27 + i];
        if (length > size - pos) break;
        const uint32_t crc = engine::OggPageChecksum(b.data() + pos, length);
        for (int i = 0; i < 4; ++i) b[pos + 22 + size_t(i)] = uint8_t(crc >> (8 * i));
        pos += length;
    }
    return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(data, size);
    const std::vector<uint8_t> mended = Mended(data, size);
    Check(mended.data(), mended.size());
    return 0;
}
