#include "tools/shapegen/arc_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace shapegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Signed distance in pixels from the arc's end rays at radius d (> 0 within
// the sweep), for softening the two cut edges.
double InsideSweep(const ArcPicture& a, double degrees, double d) {
    double along = a.clockwise ? a.startDegrees - degrees : degrees - a.startDegrees;
    along = std::fmod(std::fmod(along, 360) + 360, 360);
    const double toRad = kPi / 180;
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

}  // namespace

bool WriteArrowPng(const std::string& path, int size, std::string& error) {
    // A chevron ">" with round ends: its tip at the right, its arms reaching
    // back to the left, drawn as two thick segments.
    const double s = size;
    const double tipX = 0.78 * s, backX = 0.3 * s, armY = 0.3 * s, half = 0.12 * s;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double px = x + 0.5, py = y + 0.5, c = s / 2;
            const double d = std::min(ToSegment(px, py, backX, c - armY, tipX, c),
                                      ToSegment(px, py, backX, c + armY, tipX, c));
            const double coverage = std::clamp(half - d + 0.5, 0.0, 1.0);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                static_cast<size_t>(x)) *
                               4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    return WritePng(path, size, rgba, error);
}

bool WriteArcPng(const std::string& path, const ArcPicture& picture, int size, std::string& error) {
    const double outer = size / 2.0 - 0.5;
    const double inner = outer * picture.ratio;
    const double centre = size / 2.0;
    const bool whole = picture.sweepDegrees >= 360;
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows run down the file; angles are taken with y up.
            const double dx = x + 0.5 - centre, dy = centre - (y + 0.5);
            const double d = std::hypot(dx, dy);
            double inside = std::min(outer - d, d - inner);
            if (!whole)
                inside = std::min(inside, InsideSweep(picture, std::atan2(dy, dx) * 180 / kPi, d));
            const double coverage = std::clamp(inside + 0.5, 0.0, 1.0);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) +
                                static_cast<size_t>(x)) *
                               4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    return WritePng(path, size, rgba, error);
}

}  // namespace shapegen
