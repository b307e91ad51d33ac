/*
 * Turns the bytes of a WAV file into 16-bit samples, or refuses them with a message. ParseWav
 * checks the RIFF header, walks the chunks, has ReadFormat check the format and notes where the
 * data lies. Samples are decoded only after the walk, so the format and data chunks may come in
 * either order, and unknown chunks are skipped.
 */
#include "engine/audio/wav.h"

#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian whatever the host: bytes 34 12 (hex) read as 0x1234. The caller must have checked
// that the bytes exist.
uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    // Each byte is widened before shifting, so a high top byte can't shift into the sign bit of an
    // int.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}
// For error messages: bytes outside printable ASCII become '?', so a damaged tag can't put control
// characters into the text.
std::string TagText(const uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s;
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

// The caller must have checked that size bytes are held at body. On success the format is mono or
// stereo 16-bit PCM, which ParseWav's decoding relies on.
bool ReadFormat(const uint8_t* body, uint32_t size, Format& f, std::string& error) {
    if (size < 16) {
        error = "fmt chunk is " + std::to_string(size) + " bytes, needs at least 16";
        return false;
    }
    f.tag = U16(body);
    f.channels = U16(body + 2);
    f.rate = U32(body + 4);
    f.blockAlign = U16(body + 12);
    f.bits = U16(body + 14);
    // The extensible header names the real format in the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible) {
        // The sub-format fills bytes 24 to 39, so a shorter chunk can't hold it whole.
        if (size < 40) {
            error = "extensible fmt chunk is " + std::to_string(size) + " bytes, needs 40";
            return false;
        }
        f.tag = U16(body + 24);
    }
    if (f.tag == kFormatFloat) {
        error = "float samples are not supported (16-bit PCM only)";
        return false;
    }
    if (f.tag != kFormatPcm) {
        error = "sample format " + std::to_string(f.tag) + " is not supported (16-bit PCM only)";
        return false;
    }
    if (f.channels == 0) {
        error = "fmt chunk gives zero channels";
        return false;
    }
    if (f.channels > 2) {
        error = std::to_string(f.channels) + " channels are not supported (mono or stereo only)";
        return false;
    }
    if (f.bits != 16) {
        error = std::to_string(f.bits) + "-bit samples are not supported (16-bit PCM only)";
        return false;
    }
    if (f.rate < uint32_t(kMinWavRate) || f.rate > uint32_t(kMaxWavRate)) {
        error = "sample rate " + std::to_string(f.rate) + " Hz is out of range";
        return false;
    }
    // Leaves 2 for mono or 4 for stereo, so the division by blockAlign in ParseWav can't be by
    // zero.
    if (f.blockAlign != f.channels * 2) {
        error = "block align " + std::to_string(f.blockAlign) + " does not match " +
                std::to_string(f.channels) + " channels of 16 bits";
        return false;
    }
    return true;
}

}  // namespace

bool ParseWav(const uint8_t* data, size_t size, AudioClip& out, std::string& error) {
    if (size > kMaxWavBytes) {
        error = "file is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxWavBytes) + " allowed";
        return false;
    }
    if (size < 12) {
        error = "file is " + std::to_string(size) + " bytes, too short for a RIFF header";
        return false;
    }
    if (!Tag(data, "RIFF")) {
        error = "not a RIFF file";
        return false;
    }
    if (!Tag(data + 8, "WAVE")) {
        error = "RIFF form is '" + TagText(data + 8) + "', not WAVE";
        return false;
    }
    // Chunks end where the RIFF header says, or at the end of the bytes held
    // when it claims more (writers that never patched the size).
    const uint64_t riffEnd = uint64_t(U32(data + 4)) + 8;
    // The size field excludes the first 8 bytes, hence the 8 added, in 64 bits so it can't wrap.
    // An end below 12 would make end - pos wrap in the loop.
    if (riffEnd < 12) {
        error = "RIFF size is too small to hold the WAVE form";
        return false;
    }
    const size_t end = riffEnd < size ? size_t(riffEnd) : size;

    Format format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t pos = 12;
    // pos never exceeds end here, so the unsigned subtraction holds; fewer than 8 bytes left can't
    // be a chunk header and are ignored.
    while (end - pos >= 8) {
        const uint8_t* header = data + pos;
        const uint32_t chunkSize = U32(header + 4);
        const size_t body = pos + 8;
        // Compared with the bytes left rather than by adding chunkSize to body, which could
        // overflow where size_t is 32 bits.
        if (chunkSize > end - body) {
            error = "chunk '" + TagText(header) + "' of " + std::to_string(chunkSize) +
                    " bytes runs past the end of the file (" + std::to_string(end - body) +
                    " bytes left)";
            return false;
        }
        if (Tag(header, "fmt ")) {
            if (haveFormat) {
                error = "second fmt chunk";
                return false;
            }
            if (!ReadFormat(data + body, chunkSize, format, error)) return false;
            haveFormat = true;
        } else if (Tag(header, "data")) {
            if (samples) {
                error = "second data chunk";
                return false;
            }
            samples = data + body;
            sampleBytes = chunkSize;
        }
        // Chunks are padded to even sizes; a missing pad at the very end is tolerated.
        const size_t next = body + chunkSize + (chunkSize & 1u);
        // A 5-byte body starting at 20 puts the next chunk at 26. Stopping here keeps pos below
        // end when the pad byte is absent.
        if (next >= end) break;
        pos = next;
    }
    if (!haveFormat) {
        error = "no fmt chunk";
        return false;
    }
    if (!samples) {
        error = "no data chunk";
        return false;
    }
    // An incomplete last frame is dropped: 10 bytes of stereo hold 2 frames, and the last 2 bytes
    // are ignored.
    const size_t frames = sampleBytes / format.blockAlign;
    if (frames == 0) {
        error = "data chunk holds no samples";
        return false;
    }
    std::vector<int16_t> decoded(frames * format.channels);
    // Read byte by byte, because the data may start at an odd address.
    for (size_t i = 0; i < decoded.size(); ++i)
        decoded[i] = static_cast<int16_t>(U16(samples + 2 * i));
    // out is first touched here, after every check has passed, so a refused file leaves it
    // unchanged.
    out.sampleRate = int(format.rate);
    out.channels = int(format.channels);
    out.samples = std::move(decoded);
    return true;
}

// LoadWavFile lives in clip_file.cpp beside the other sound readers.

}  // namespace engine
