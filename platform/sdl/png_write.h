#pragma once
// PNG files from RGBA pixels (screenshots, image-test failures).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Fills `into` with row `y` (0 is the top) as width x 4 straight RGBA bytes.
using PngRowSource = std::function<void(int y, uint8_t* into)>;

// Writes width x height RGBA bytes, top row first; false with error set on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

// The same, asking for one row at a time: the encoder holds two rows and its
// compressor's window, never a copy of the whole image.
bool WritePng(const std::string& path, int width, int height, const PngRowSource& rows,
              std::string& error);

}  // namespace platform
