#include "tools/shapegen/arc_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace shapegen {

namespace {

// Signed distance in pixels from the arc's end rays at radius d (> 0 within
// the sweep), for softening the two cut edges.
double InsideSweep(const ArcPicture& a, double degrees, double d) {
    double along = a.clockwise ? a.startDegrees - degrees : degrees - a.startDegrees;
    along = std::fmod(std::fmod(along, 360) + 360, 360);
    const double toRad = std::numbers::pi / 180;
    if (along <= a.sweepDegrees)
        return d * std::sin(std::min(std::min(along, a.sweepDegrees - along), 90.0) * toRad);
    return -d * std::sin(std::min(std::min(along - a.sweepDegrees, 360 - along), 90.0) * toRad);
}

// Distance from p to the segment a-b.
double ToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool WritePng(const std::string& path, int size, const std::vector<uint8_t>& rgba,
              std::string& error) {
    if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// A white square picture whose alpha is the coverage (0..1) that cover(px, py)
// gives at each pixel centre; rows run down the file.
template <typename Cover>
bool WriteCoveragePng(const std::string& path, int size, Cover cover, std::string& error) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double coverage = std::clamp(cover(x + 0.5, y + 0.5), 0.0, 1.0);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                static_cast<size_t>(x)) *
                               4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    return WritePng(path, size, rgba, error);
}

}  // namespace

bool WriteArrowPng(const std::string& path, int size, std::string& error) {
    // A chevron ">" with round ends: its tip at the right, its arms reaching
    // back to the left, drawn as two thick segments.
    const double s = size;
    const double tipX = 0.78 * s, backX = 0.3 * s, armY = 0.3 * s, half = 0.12 * s;
    const double c = s / 2;
    return WriteCoveragePng(
        path, size,
        [&](double px, double py) {
            const double d = std::min(ToSegment(px, py, backX, c - armY, tipX, c),
                                      ToSegment(px, py, backX, c + armY, tipX, c));
            return half - d + 0.5;
        },
        error);
}

bool WriteArcPng(const std::string& path, const ArcPicture& picture, int size, std::string& error) {
    const double outer = size / 2.0 - 0.5;
    const double inner = outer * picture.ratio;
    const double centre = size / 2.0;
    const bool whole = picture.sweepDegrees >= 360;
    return WriteCoveragePng(
        path, size,
        [&](double px, double py) {
            // Angles are taken with y up.
            const double dx = px - centre, dy = centre - py;
            const double d = std::hypot(dx, dy);
            double inside = std::min(outer - d, d - inner);
            if (!whole)
                inside = std::min(
                    inside, InsideSweep(picture, std::atan2(dy, dx) * 180 / std::numbers::pi, d));
            return inside + 0.5;
        },
        error);
}

}  // namespace shapegen
