#pragma once
// PNG files from RGBA pixels (screenshots, image-test failures).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes width x height RGBA bytes, top row first; false with error set on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace platform
