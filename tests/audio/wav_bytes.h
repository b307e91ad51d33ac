#pragma once
// WAV files built byte by byte, so a test can say exactly what is wrong with one.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace audiotest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint16_t v) {
    b.push_back(uint8_t(v & 0xFF));
    b.push_back(uint8_t(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t((v >> (8 * i)) & 0xFF));
}

struct Chunk {
    Chunk(std::string id_, Bytes body_, std::optional<uint32_t> declaredSize_ = std::nullopt)
        : id(std::move(id_)), body(std::move(body_)), declaredSize(declaredSize_) {}
    std::string id;  // four characters
    Bytes body;
    std::optional<uint32_t> declaredSize;  // a lie about the size, when set
    bool pad = true;                       // write the pad byte after an odd body
};

// A "fmt " body; blockAlign defaults to what channels and bits imply.
inline Bytes FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                     std::optional<uint16_t> blockAlign = std::nullopt) {
    Bytes b;
    const uint16_t align = blockAlign ? *blockAlign : uint16_t(channels * bits / 8);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    return b;
}

// The 40-byte extensible header whose sub-format names the real one.
inline Bytes ExtensibleFmtBody(uint16_t subFormat, uint16_t channels, uint32_t rate,
                               uint16_t bits) {
    Bytes b = FmtBody(0xFFFE, channels, rate, bits);
    Put16(b, 22);    // extension size
    Put16(b, bits);  // valid bits
    Put32(b, channels == 2 ? 3u : 4u);
    Put16(b, subFormat);
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    b.insert(b.end(), rest, rest + 14);
    return b;
}

inline Bytes Pcm16(const std::vector<int16_t>& samples) {
    Bytes b;
    for (int16_t s : samples) Put16(b, uint16_t(s));
    return b;
}

inline Chunk Fmt(uint16_t channels, uint32_t rate = 22050) {
    return {"fmt ", FmtBody(1, channels, rate, 16)};
}
inline Chunk Data(const std::vector<int16_t>& samples) {
    return {"data", Pcm16(samples)};
}

// RIFF/WAVE around the chunks; riffSize overrides the size in the header.
inline Bytes Riff(const std::vector<Chunk>& chunks, std::optional<uint32_t> riffSize = std::nullopt,
                  const char* form = "WAVE") {
    Bytes body(form, form + 4);
    for (const Chunk& c : chunks) {
        body.insert(body.end(), c.id.begin(), c.id.end());
        Put32(body, c.declaredSize ? *c.declaredSize : uint32_t(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
        if (c.pad && c.body.size() % 2 == 1) body.push_back(0);
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    Put32(out, riffSize ? *riffSize : uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace audiotest
