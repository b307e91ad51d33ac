#include "tools/shapegen/ring_sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace shapegen {

bool WriteRingPng(const std::string& path, double ratio, int size, std::string& error) {
    const double outer = size / 2.0 - 0.5;
    const double inner = outer * ratio;
    const double centre = size / 2.0;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            // Coverage by distance to the nearer edge: a one-pixel soft rim.
            const double coverage = std::clamp(std::min(outer - d, d - inner) + 0.5, 0.0, 1.0);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                static_cast<size_t>(x)) *
                               4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace shapegen
