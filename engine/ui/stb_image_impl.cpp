// The one translation unit holding stb_image's implementation (Debian's
// libstb-dev ships the header only for us to compile). Only the PNG reader is
// compiled in: the other formats it knows take files without a magic number
// and have no size limit, and the app ships PNG alone.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/ui/image_decode.h"

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t RowBytes(uint64_t width, int bitsPerPixel) {
    return 1 + (width * static_cast<uint64_t>(bitsPerPixel) + 7) / 8;  // filter byte, then pixels
}

// Bytes the inflated image data of a PNG holds: one filter byte per row (per
// pass when interlaced), then the packed pixels.
uint64_t InflatedBytes(uint32_t width, uint32_t height, int bitsPerPixel, bool interlaced) {
    if (!interlaced) return uint64_t(height) * RowBytes(width, bitsPerPixel);
    static const int kPasses[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                      {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : kPasses) {
        const uint64_t w = width > uint32_t(p[0]) ? (width - p[0] + p[2] - 1) / p[2] : 0;
        const uint64_t h = height > uint32_t(p[1]) ? (height - p[1] + p[3] - 1) / p[3] : 0;
        if (w > 0 && h > 0) total += h * RowBytes(w, bitsPerPixel);
    }
    return total;
}

// Bits per pixel of a colour type and bit depth; 0 when PNG has no such pair.
int BitsPerPixel(int colorType, int depth) {
    const bool anyDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    switch (colorType) {
        case 0:
            return anyDepth ? depth : 0;  // grey
        case 3:
            return anyDepth && depth <= 8 ? depth : 0;  // palette
        case 2:
            return depth == 8 || depth == 16 ? 3 * depth : 0;  // RGB
        case 4:
            return depth == 8 || depth == 16 ? 2 * depth : 0;  // grey and alpha
        case 6:
            return depth == 8 || depth == 16 ? 4 * depth : 0;  // RGBA
        default:
            return 0;
    }
}

// Walks the chunks after the header: each must lie inside the file, the last
// is IEND. The image data is gathered and inflated into a buffer of exactly
// the size the header implies, so a stream that inflates past it (a
// decompression bomb: a few kilobytes can claim gigabytes) is refused before
// the decoder, whose buffer would grow without such a bound, sees it.
bool CheckPngData(const unsigned char* bytes, size_t size, uint64_t inflated, std::string& cause) {
    std::vector<char> data;
    size_t at = 8;
    bool ended = false;
    while (!ended) {
        if (size - at < 12) {
            cause = "a PNG cut short before its end chunk";
            return false;
        }
        const uint32_t length = BigEndian32(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (length > size - at - 12) {
            cause = "a PNG chunk runs past the end of the file";
            return false;
        }
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // Encoders never write an empty data chunk, and the decoder copies
            // one through a null buffer.
            if (length == 0) {
                cause = "a PNG with an empty image data chunk";
                return false;
            }
            data.insert(data.end(), bytes + at + 8, bytes + at + 8 + length);
        } else if (std::memcmp(type, "CgBI", 4) == 0) {
            cause = "an Apple-specific PNG (CgBI), which is not read";
            return false;
        }
        ended = std::memcmp(type, "IEND", 4) == 0;
        at += 12 + size_t(length);
    }
    if (data.empty()) {
        cause = "a PNG without image data";
        return false;
    }
    // Not zero-filled: the inflater writes it, and only its length is looked at.
    std::unique_ptr<char[]> out(new char[static_cast<size_t>(inflated)]);
    const int got = stbi_zlib_decode_buffer(out.get(), static_cast<int>(inflated), data.data(),
                                            static_cast<int>(data.size()));
    if (got < 0 || uint64_t(got) != inflated) {
        cause =
            "a PNG whose image data is damaged or does not inflate to the size its header "
            "states";
        return false;
    }
    return true;
}

}  // namespace

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide, "the decoder's own limit matches ours");

bool CheckPngHeader(const unsigned char* bytes, size_t size, int& width, int& height,
                    std::string& cause) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height, ...
    constexpr size_t kHeaderEnd = 8 + 4 + 4 + 13;
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) {
        cause = "not a PNG image (only PNG files are read)";
        return false;
    }
    if (size < kHeaderEnd) {
        cause = "a PNG cut short before the end of its header";
        return false;
    }
    if (BigEndian32(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        cause = "a PNG whose first chunk is not a valid header";
        return false;
    }
    const uint32_t w = BigEndian32(bytes + 16), h = BigEndian32(bytes + 20);
    if (w == 0 || h == 0) {
        cause = "an image of " + std::to_string(w) + "x" + std::to_string(h) +
                " pixels: width and height must be at least 1";
        return false;
    }
    const std::string sizeText = std::to_string(w) + "x" + std::to_string(h);
    if (w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide)) {
        cause = "an image of " + sizeText + " pixels, more than " + std::to_string(kMaxImageSide) +
                " on a side";
        return false;
    }
    if (static_cast<long long>(w) * static_cast<long long>(h) > kMaxImagePixels) {
        cause = "an image of " + sizeText + " pixels, more than the " +
                std::to_string(kMaxImagePixels) + " pixels allowed";
        return false;
    }
    const int bits = BitsPerPixel(bytes[25], bytes[24]);
    if (bits == 0 || bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1) {
        cause = "a PNG header with an unknown colour type, depth or method";
        return false;
    }
    if (!CheckPngData(bytes, size, InflatedBytes(w, h, bits, bytes[28] == 1), cause)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

unsigned char* DecodePng(const std::vector<unsigned char>& bytes, const std::string& file,
                         int& width, int& height, std::string& error) {
    std::string cause;
    int headerW = 0, headerH = 0;
    if (bytes.size() > kMaxImageFileBytes) {
        error = file + ": larger than " + std::to_string(kMaxImageFileBytes) + " bytes";
        return nullptr;
    }
    if (!CheckPngHeader(bytes.data(), bytes.size(), headerW, headerH, cause)) {
        error = file + ": " + cause;
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = file + ": the PNG does not decode (" + (why ? why : "damaged data") + ")";
        return nullptr;
    }
    if (w != headerW || h != headerH) {
        stbi_image_free(data);
        error = file + ": the PNG decoded to another size than its header states";
        return nullptr;
    }
    width = w;
    height = h;
    return data;
}

void FreeDecodedImage(unsigned char* pixels) {
    stbi_image_free(pixels);
}

}  // namespace engine
