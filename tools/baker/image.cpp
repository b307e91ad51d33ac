/*
 * Resizes premultiplied float pictures and converts them to and from straight 8-bit RGBA for PNG.
 * Resizing averages along x and then along y, from a table of source samples and weights for each
 * axis, and fitting into a square builds on that. Colours stay multiplied by alpha throughout and
 * are divided out only on the way to bytes.
 */
#include "tools/baker/image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace baker {

namespace {

// One source sample and its share of a destination sample.
struct Tap {
    int index;
    float weight;
};

// For each destination sample along one axis, the source samples it covers and
// their weights (summing to 1).
std::vector<std::vector<Tap>> BoxTaps(int srcSize, int dstSize) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstSize));
    const double ratio = static_cast<double>(srcSize) / dstSize;
    for (int d = 0; d < dstSize; ++d) {
        // Going from 5 samples to 2 gives a ratio of 2.5: the first covers 0 to 2.5 and takes
        // samples 0, 1 and 2 at 0.4, 0.4 and 0.2, and the second takes 2, 3 and 4 at 0.2, 0.4 and
        // 0.4.
        const double begin = d * ratio, end = (d + 1) * ratio;
        const int first = static_cast<int>(std::floor(begin));
        const int last = std::min(srcSize - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = first; s <= last; ++s) {
            const double overlap = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
            if (overlap > 0) taps[d].push_back({s, static_cast<float>(overlap / ratio)});
        }
    }
    return taps;
}

void AddScaled(Rgba& sum, const Rgba& p, float w) {
    sum.r += p.r * w;
    sum.g += p.g * w;
    sum.b += p.b * w;
    sum.a += p.a * w;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Image BoxDownscale(const Image& src, int dstWidth, int dstHeight) {
    if (dstWidth <= 0 || dstHeight <= 0 || src.width <= 0 || src.height <= 0) return Image();
    const auto xTaps = BoxTaps(src.width, dstWidth);
    const auto yTaps = BoxTaps(src.height, dstHeight);
    // Narrowed first at full height, so each pass sums along one axis instead of over the whole
    // covered area for each pixel.
    Image across(dstWidth, src.height);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < dstWidth; ++x) {
            Rgba sum;
            for (const Tap& t : xTaps[x]) AddScaled(sum, src.At(t.index, y), t.weight);
            across.At(x, y) = sum;
        }
    Image out(dstWidth, dstHeight);
    for (int y = 0; y < dstHeight; ++y)
        for (int x = 0; x < dstWidth; ++x) {
            Rgba sum;
            for (const Tap& t : yTaps[y]) AddScaled(sum, across.At(x, t.index), t.weight);
            out.At(x, y) = sum;
        }
    return out;
}

Image FitInSquare(const Image& src, int size, int margin) {
    Image canvas(size, size);
    const int room = size - 2 * margin;
    if (src.width <= 0 || src.height <= 0 || room <= 0) return canvas;
    // A 200x100 picture in a square of 128 with margin 4 has room 120, so it scales by 0.6 to
    // 120x60 and lands at 4, 34.
    const double scale = std::min(1.0, std::min(static_cast<double>(room) / src.width,
                                                static_cast<double>(room) / src.height));
    // A very thin picture could round to 0, and BoxDownscale would return an empty image: 1000x1
    // in a room of 120 stays 1 high.
    const int w = std::max(1, static_cast<int>(std::lround(src.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(src.height * scale)));
    const Image scaled = BoxDownscale(src, w, h);
    const int left = (size - w) / 2, top = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) canvas.At(left + x, top + y) = scaled.At(x, y);
    return canvas;
}

std::vector<uint8_t> ToStraight8(const Image& image) {
    std::vector<uint8_t> bytes(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba& p = image.pixels[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        uint8_t* out = &bytes[i * 4];
        // A pixel that rounds to fully transparent keeps no colour.
        if (ToByte(a) == 0) {
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        // Red 0.25 at alpha 0.5 is straight 0.5, which is stored as 128.
        out[0] = ToByte(p.r / a);
        out[1] = ToByte(p.g / a);
        out[2] = ToByte(p.b / a);
        out[3] = ToByte(a);
    }
    return bytes;
}

// rgba must hold width * height * 4 bytes, as the pointer carries no length to check.
Image FromStraight8(const uint8_t* rgba, int width, int height) {
    Image image(width, height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        const float a = p[3] / 255.0f;
        image.pixels[i] = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
    }
    return image;
}

std::string WritePng(const Image& image, const std::string& path) {
    return WritePng8(ToStraight8(image), image.width, image.height, path);
}

std::string WritePng8(const std::vector<uint8_t>& rgba, int width, int height,
                      const std::string& path) {
    if (width <= 0 || height <= 0) return "empty image for " + path;
    // The PNG writer reads height rows of width * 4 bytes without knowing the vector's length, so
    // the size has to match before the call.
    if (rgba.size() != static_cast<size_t>(width) * height * 4)
        return "pixel data does not match the size of " + path;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0)
        return "cannot write PNG " + path;
    return "";
}

}  // namespace baker
