#pragma once
// Small hostile files built in memory.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace hostile {

inline std::string Bytes(std::initializer_list<uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}
template <class It>
std::string Bytes(It begin, It end) {
    return std::string(begin, end);
}

// A PNG signature and header chunk for an 8-bit RGBA image of width x height,
// with no image data after it.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    std::string out = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13});
    out += "IHDR";
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    out += Bytes({8, 6, 0, 0, 0});
    out += Bytes({0, 0, 0, 0});  // the decoder does not check chunk sums
    return out;
}

}  // namespace hostile
