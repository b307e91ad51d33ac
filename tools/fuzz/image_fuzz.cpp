// Arbitrary bytes as an image file: refused or decoded whole, never a crash,
// an over-read or a decode larger than the limits (the memory limit of the
// run catches a bomb).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/image_decode.h"
#include "engine/ui/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    int width = 0, height = 0;
    std::string error;
    unsigned char* pixels = engine::DecodePng(bytes, "fuzz.png", width, height, error);
    if (!pixels) {
        if (error.empty()) __builtin_trap();  // every refusal says why
        return 0;
    }
    if (width <= 0 || height <= 0 || width > engine::kMaxImageSide ||
        height > engine::kMaxImageSide ||
        static_cast<long long>(width) * height > engine::kMaxImagePixels)
        __builtin_trap();
    // Every pixel is there: reading the last byte is checked by the sanitizer.
    const size_t bytesOut = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    std::vector<uint8_t> rgba(pixels, pixels + bytesOut);
    engine::FreeDecodedImage(pixels);
    auto sheet = engine::MakeSpriteSheet(width, height, std::move(rgba));
    if (!sheet || sheet->PixelAt(width - 1, height - 1).a < 0) __builtin_trap();
    return 0;
}
