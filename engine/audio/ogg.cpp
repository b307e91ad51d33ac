/*
 * Decodes an Ogg Vorbis file held in memory into 16-bit samples, in stages that each rely on the
 * one before. CheckPages walks every page first, which lets FirstPackets read page headers without
 * bounds checks of its own, and CheckComments then tests the lengths inside the second packet.
 * Only after that does stb_vorbis open the bytes, with a fixed arena as its memory. Samples gather
 * in a local vector and reach the clip at the very end, so a failure at any stage leaves the clip
 * as it was.
 */
#include "engine/audio/ogg.h"

#include <array>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

#include "engine/audio/wav.h"

namespace engine {
namespace {

// The fixed part of a page header. Its last byte, 26, counts the entries of the segment table that
// follows.
constexpr size_t kPageHeaderBytes = 27;
constexpr uint8_t kFlagFirstPage = 0x02;
constexpr uint8_t kFlagLastPage = 0x04;
// All of the decoder's memory comes from this arena (no stack allocations
// sized by the file); the app's clips need well under a fifth of it.
constexpr size_t kDecoderArenaBytes = size_t(1) << 20;
constexpr int kDecodeChunkFrames = 4096;

// Reads a little-endian number byte by byte, so neither alignment nor the host's byte order
// matters: 01 02 00 00 gives 513.
uint32_t OggU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Remainders for every byte value, highest bit first, built once on first use. Entry 1 shows the
// scheme: seven shifts bring its bit to the top, the eighth pushes it out and leaves the
// polynomial itself.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int b = 0; b < 8; ++b) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::string PageAt(int page, size_t pos) {
    return "page " + std::to_string(page) + " (byte " + std::to_string(pos) + ")";
}

// Walks the pages; false with error set at the first one out of place.
bool CheckPages(const uint8_t* data, size_t size, std::string& error) {
    size_t pos = 0;
    int page = 0;
    uint32_t serial = 0;
    bool ended = false;
    while (pos < size) {
        if (ended) {
            error = "bytes after the stream's last page (byte " + std::to_string(pos) + ")";
            return false;
        }
        const uint8_t* p = data + pos;
        const size_t left = size - pos;
        // With fewer than four bytes left there is no full marker to compare, so the next check
        // reports the page as cut short.
        if (left >= 4 && std::memcmp(p, "OggS", 4) != 0) {
            error = "no Ogg page where " + PageAt(page, pos) + " should start";
            return false;
        }
        // The order matters: p[26] is read only once the 27 fixed bytes are known to be there.
        if (left < kPageHeaderBytes || left < kPageHeaderBytes + p[26]) {
            error = PageAt(page, pos) + " is cut short: the file ends inside its header";
            return false;
        }
        if (p[4] != 0) {
            error = PageAt(page, pos) + " has stream version " + std::to_string(p[4]) + ", not 0";
            return false;
        }
        const size_t segments = p[26];
        size_t body = 0;
        // The body is as long as its table entries add up to: entries 255, 255 and 10 give 520
        // bytes, and a page of 27 + 3 + 520 = 550.
        for (size_t i = 0; i < segments; ++i) body += p[kPageHeaderBytes + i];
        const size_t length = kPageHeaderBytes + segments + body;
        if (length > left) {
            error = PageAt(page, pos) + " is cut short: it needs " + std::to_string(length) +
                    " bytes, the file has " + std::to_string(left) + " left";
            return false;
        }
        // Comes after the length check because the checksum runs over the whole page, body
        // included.
        if (OggPageChecksum(p, length) != OggU32(p + 22)) {
            error = PageAt(page, pos) + " is damaged: its checksum does not match";
            return false;
        }
        const uint32_t pageSerial = OggU32(p + 14);
        if (page == 0) {
            if (!(p[5] & kFlagFirstPage)) {
                error = "the first page does not start a stream";
                return false;
            }
            serial = pageSerial;
        } else if (pageSerial != serial || (p[5] & kFlagFirstPage)) {
            error = PageAt(page, pos) + " belongs to a second stream (one stream per clip)";
            return false;
        }
        // Pages count from 0, so a dropped, repeated or swapped page shows up as a number that
        // differs from the running count.
        if (OggU32(p + 18) != uint32_t(page)) {
            error = PageAt(page, pos) + " has sequence number " + std::to_string(OggU32(p + 18)) +
                    ": a page before it is missing";
            return false;
        }
        // Acted on at the next turn of the loop: bytes still left after this page are refused
        // there, otherwise the loop ends with the flag set.
        ended = (p[5] & kFlagLastPage) != 0;
        pos += length;
        ++page;
    }
    if (page == 0) {
        error = "the file is empty";
        return false;
    }
    // A file cut exactly between two pages passes every check in the loop; only the missing end
    // flag gives it away.
    if (!ended) {
        error = "the stream has no last page: the file is cut short after " + std::to_string(page) +
                " pages";
        return false;
    }
    return true;
}

// The stream's first packets, joined across pages (the page checks passed).
std::vector<std::vector<uint8_t>> FirstPackets(const uint8_t* data, size_t size, size_t count) {
    std::vector<std::vector<uint8_t>> packets(1);
    // The last entry is always the packet still being filled, so count finished packets means
    // count + 1 entries: for two packets the walk stops at three.
    for (size_t pos = 0; pos < size && packets.size() <= count;) {
        const uint8_t* p = data + pos;
        const size_t segments = p[26];
        const uint8_t* body = p + kPageHeaderBytes + segments;
        size_t length = kPageHeaderBytes + segments;
        for (size_t i = 0; i < segments && packets.size() <= count; ++i) {
            const size_t lace = p[kPageHeaderBytes + i];
            packets.back().insert(packets.back().end(), body, body + lace);
            body += lace;
            // An entry of 255 means the packet goes on, possibly on the next page; a smaller one
            // ends it. A packet of exactly 255 bytes is therefore stored as 255, 0.
            if (lace < 255) packets.emplace_back();
        }
        for (size_t i = 0; i < segments; ++i) length += p[kPageHeaderBytes + i];
        pos += length;
    }
    // Drops the unfinished entry, or pads with empty packets when the stream has too few, so the
    // caller can index up to count - 1.
    packets.resize(count);
    return packets;
}

// The comment header, whose lengths the decoder trusts: each must fit in
// the packet that holds it.
bool CheckComments(const std::vector<uint8_t>& packet, std::string& error) {
    // Set in advance so that every early return below carries it; cleared only on success.
    error = "its comment header is damaged";
    if (packet.size() < 7 || packet[0] != 3 || std::memcmp(packet.data() + 1, "vorbis", 6) != 0)
        return false;
    size_t pos = 7;
    // Compares with what is left instead of adding to pos first, so a huge length cannot wrap
    // around and pos never passes the packet's end.
    auto take = [&](uint64_t bytes) {
        if (bytes > packet.size() - pos) return false;
        pos += size_t(bytes);
        return true;
    };
    auto length = [&](uint64_t& out) {
        if (packet.size() - pos < 4) return false;
        out = OggU32(packet.data() + pos);
        pos += 4;
        return true;
    };
    uint64_t vendor = 0, comments = 0;
    if (!length(vendor) || !take(vendor) || !length(comments)) return false;
    // Even a count near 2^32 cannot keep this loop going past the packet: each comment uses up at
    // least its four length bytes.
    for (uint64_t i = 0; i < comments; ++i) {
        uint64_t bytes = 0;
        if (!length(bytes) || !take(bytes)) return false;
    }
    // One more byte must follow the last comment, with its lowest bit set: the framing bit.
    if (pos >= packet.size() || !(packet[pos] & 1)) return false;
    error.clear();
    return true;
}

// Gives the tail of a sentence; ParseOgg puts the opening words before it.
std::string DecoderError(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "it needs more decoder memory than a clip may use";
        case VORBIS_feature_not_supported:
            return "it uses a Vorbis feature the decoder lacks (floor 0)";
        case VORBIS_too_many_channels:
            return "it has more than two channels";
        case VORBIS_unexpected_eof:
            return "its packets end early";
        case VORBIS_invalid_setup:
            return "its setup header is invalid";
        case VORBIS_invalid_first_page:
            return "its first page holds no Vorbis header";
        default:
            return "the stream is invalid (decoder error " + std::to_string(code) + ")";
    }
}

}  // namespace

// Starts from zero and inverts nothing at the end, unlike the common CRC-32, so a stock routine
// would not match.
uint32_t OggPageChecksum(const uint8_t* page, size_t size) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFFu];
    }
    return crc;
}

bool LooksLikeOgg(const uint8_t* data, size_t size) {
    return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

bool ParseOgg(const uint8_t* data, size_t size, AudioClip& out, std::string& error) {
    if (size > kMaxOggBytes) {
        error = "file is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(kMaxOggBytes) + " allowed";
        return false;
    }
    if (!CheckPages(data, size, error)) return false;
    if (!CheckComments(FirstPackets(data, size, 2)[1], error)) {
        error = "not a Vorbis stream the decoder can read: " + error;
        return false;
    }

    // The decoder works inside this buffer, so it has to outlive v.
    std::vector<char> arena(kDecoderArenaBytes);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_memory(data, static_cast<int>(size), &code, &alloc);
    if (!v) {
        error = "not a Vorbis stream the decoder can read: " + DecoderError(code);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 2 || info.sample_rate < unsigned(kMinWavRate) ||
        info.sample_rate > unsigned(kMaxWavRate)) {
        error = std::to_string(info.channels) + " channels at " + std::to_string(info.sample_rate) +
                " Hz are not supported (mono or stereo, " + std::to_string(kMinWavRate) + " to " +
                std::to_string(kMaxWavRate) + " Hz)";
        stb_vorbis_close(v);
        return false;
    }
    const int channels = info.channels;
    std::vector<int16_t> samples;
    std::vector<short> chunk(size_t(kDecodeChunkFrames) * size_t(channels));
    for (;;) {
        // The last argument counts shorts over all channels, but the result counts frames: 4096
        // stereo frames fill 8192 shorts.
        const int frames = stb_vorbis_get_samples_short_interleaved(v, channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        const size_t got = size_t(frames) * size_t(channels);
        // Checked before the append, so samples never grows past the limit.
        if (samples.size() + got > kMaxOggSamples) {
            error = "it decodes to more than " + std::to_string(kMaxOggSamples) + " samples";
            stb_vorbis_close(v);
            return false;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
    }
    // Has to be read before the close. The loop stops on zero frames both at the end and on an
    // error, and only this code tells them apart; needing more data is accepted as an ordinary
    // end.
    const int late = stb_vorbis_get_error(v);
    stb_vorbis_close(v);
    if (late != VORBIS__no_error && late != VORBIS_need_more_data) {
        error = "decoding stopped: " + DecoderError(late);
        return false;
    }
    if (samples.empty()) {
        error = "the stream holds no samples";
        return false;
    }
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.channels = channels;
    out.samples = std::move(samples);
    return true;
}

}  // namespace engine
