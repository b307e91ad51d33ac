#pragma once
// Decoding of image files that come from outside (sprites, font atlases): PNG
// only, its size checked from the header before a single pixel is decoded.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// Largest side and largest pixel count a sheet may have: a 4096x4096 RGBA
// sheet is 64 MB, more than any asset the app ships.
constexpr int kMaxImageSide = 8192;
constexpr long long kMaxImagePixels = 4096LL * 4096LL;
// Largest image file read at all.
constexpr size_t kMaxImageFileBytes = 64u << 20;

// Checks the PNG signature, header and chunks of bytes, and that its image
// data inflates to exactly the size the header states; false with the cause
// (no file name) when the file is not a PNG, is cut short or damaged, or the
// image is empty or too large.
bool CheckPngHeader(const unsigned char* bytes, size_t size, int& width, int& height,
                    std::string& cause);

// Decodes a whole PNG to RGBA8 (width * height * 4 bytes, top row first).
// Null with error naming file and cause when it is refused or does not decode
// whole; the result is freed with FreeDecodedImage.
unsigned char* DecodePng(const std::vector<unsigned char>& bytes, const std::string& file,
                         int& width, int& height, std::string& error);
void FreeDecodedImage(unsigned char* pixels);

}  // namespace engine
