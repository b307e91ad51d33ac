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

#include "engine/ui/image_decode.h"

namespace engine {
namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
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
