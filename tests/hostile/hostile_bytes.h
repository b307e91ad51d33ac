#pragma once
// Small hostile files built in memory.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

namespace hostile {

inline std::string Bytes(std::initializer_list<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}
template <class It>
std::string Bytes(It begin, It end) {
    return std::string(begin, end);
}

inline std::string BigEndian(uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    return out;
}

// A PNG chunk; the decoder does not check chunk sums, so they are left 0.
inline std::string PngChunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + Bytes({0, 0, 0, 0});
}

// A PNG signature and header chunk for an RGBA image of width x height and
// the bit depth, with nothing after it.
inline std::string PngHeader(uint32_t width, uint32_t height, uint8_t depth = 8) {
    return Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}) +
           PngChunk("IHDR", BigEndian(width) + BigEndian(height) + Bytes({depth, 6, 0, 0, 0}));
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string FromBase64(const std::string& text) {
    static const std::string kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t digit = kDigits.find(c);
        if (digit == std::string::npos) continue;  // '=' padding
        bits = (bits << 6) | static_cast<uint32_t>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

}  // namespace hostile
