#pragma once
// Pictures while they are being made: RGBA floats with premultiplied alpha, so
// filtering and compositing never bleed the colour of transparent pixels.
// Written out as PNG with straight alpha.
#include <cstdint>
#include <string>
#include <vector>

namespace baker {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;  // premultiplied, row by row from the top

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
    Rgba& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Area-averaging (box) filter to any smaller or equal size: each destination
// pixel is the mean of the source area it covers, partial pixels weighted by
// their overlap. Exact for whole-number ratios, alias-free for others.
Image BoxDownscale(const Image& src, int dstWidth, int dstHeight);

// Scales src down (never up) to fit a size x size square less margin on each
// side, keeping its aspect, centred on a transparent canvas.
Image FitInSquare(const Image& src, int size, int margin);

// Straight 8-bit RGBA, 4 bytes a pixel, and back.
std::vector<uint8_t> ToStraight8(const Image& image);
Image FromStraight8(const uint8_t* rgba, int width, int height);

// Writes straight-alpha RGBA PNG; empty string on success.
std::string WritePng(const Image& image, const std::string& path);
// The same from straight 8-bit RGBA bytes as they stand.
std::string WritePng8(const std::vector<uint8_t>& rgba, int width, int height,
                      const std::string& path);

}  // namespace baker
