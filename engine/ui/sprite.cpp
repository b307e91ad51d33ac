/*
 * Builds sprites from PNG files or pixels in memory, letting several sprites share one sheet.
 * LoadSprite splits an optional cut from the path, takes the sheet from LoadSheet, and passes it
 * to MakeSubSprite or MakeSprite. LoadSheet looks in a cache of weak pointers before it reads and
 * decodes, so the sprites, not the cache, keep a sheet alive. MakeSpriteSheet stores white
 * pictures as alphas alone, so code that reads pixels must check channels first. Once
 * ReleaseUploadedPixels has emptied a sheet, the next load of its file decodes it again.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/scene/component_types.h"
#include "engine/ui/image_decode.h"

namespace engine {
namespace {

// Atomic, so sheets made on different threads get different ids; it starts at 1 because 0 is no
// sheet's id.
std::atomic<uint64_t> gNextSheetId{1};
bool gReleaseAfterUpload = false;

// Sheets of files loaded so far, so cuts of one file share one upload.
struct SheetCache {
    // Guards byPath, which is read and written under separate locks in LoadSheet.
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const SpriteSheet>> byPath;
};
SheetCache& Cache() {
    // Built on first use, so it is ready even for a load made during static initialisation.
    static SheetCache cache;
    return cache;
}

// Reads exactly four whole numbers: "0,16,32,32" gives x 0, y 16, width 32, height 32. On failure
// out is left untouched.
bool ParseCut(const std::string& text, Rect& out) {
    float v[4];
    const char* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        long n = std::strtol(p, &end, 10);
        // end == p means no digits were found. A number too large for long comes back as LONG_MAX
        // and fails the upper limit, and values up to that limit fit a float exactly.
        if (end == p || n < 0 || n > 1 << 20) return false;
        v[i] = static_cast<float>(n);
        p = end;
        if (i < 3) {
            if (*p != ',') return false;
            ++p;
        }
    }
    // Text after the fourth number, as in "0,0,8,8px", makes the cut invalid.
    if (*p != '\0') return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// The lock is held for the lookup and for the store, not while reading and decoding, so a slow
// file does not hold up other loads. Two threads may therefore decode the same file; the sheet
// stored last stays in the cache.
std::shared_ptr<const SpriteSheet> LoadSheet(const std::string& file, std::string& error) {
    SheetCache& cache = Cache();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        auto it = cache.byPath.find(file);
        // One whose pixels a backend released cannot serve another backend.
        if (it != cache.byPath.end())
            if (auto sheet = it->second.lock(); sheet && sheet->HasPixels()) return sheet;
    }
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open " + file;
        return nullptr;
    }
    // The stream was opened at its end, so the position is the file's length; a failed tellg gives
    // -1 and is refused below. The size is checked before memory is set aside for it.
    const std::streamoff length = in.tellg();
    if (length <= 0 || static_cast<unsigned long long>(length) > kMaxImageFileBytes) {
        error =
            file + (length <= 0 ? ": an empty file"
                                : ": larger than " + std::to_string(kMaxImageFileBytes) + " bytes");
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = file + ": cannot be read whole";
        return nullptr;
    }
    int w = 0, h = 0;
    unsigned char* data = DecodePng(bytes, file, w, h, error);
    if (!data) return nullptr;
    // Copied into a vector because the decoder's buffer has to go back through FreeDecodedImage.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    FreeDecodedImage(data);
    std::shared_ptr<const SpriteSheet> sheet = MakeSpriteSheet(w, h, std::move(pixels), file);
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.byPath[file] = sheet;
    return sheet;
}

// "ui/icons.v2.png" gives "icons.v2": only the last extension is dropped, and only '/' separates
// folders.
std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

Color SpriteSheet::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widened before multiplying, so a large sheet does not overflow int.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    if (!HasPixels()) return {0, 0, 0, 0};
    // One-channel sheets hold just the alpha, so white is filled in and callers get the same kind
    // of colour from both layouts.
    if (channels == 1) return {1, 1, 1, pixels[i] / 255.0f};
    const uint8_t* p = &pixels[i * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Vec2 Sprite::WorldSize() const {
    // Zero or negative falls back to 100, the field's default, which avoids dividing by zero: 64
    // pixels then measure 0.64 units.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {rect.width / ppu, rect.height / ppu};
}

void Sprite::Uv(float& u0, float& v0, float& u1, float& v1) const {
    // Without a usable sheet size the divisor is 1. A rect at x 32, 32 wide, in a sheet 128 wide
    // gives u0 0.25 and u1 0.5.
    float w = sheet && sheet->width > 0 ? static_cast<float>(sheet->width) : 1;
    float h = sheet && sheet->height > 0 ? static_cast<float>(sheet->height) : 1;
    u0 = rect.x / w;
    v0 = rect.y / h;
    u1 = (rect.x + rect.width) / w;
    v1 = (rect.y + rect.height) / h;
}

float Sprite::Aspect() const {
    return rect.width > 0 && rect.height > 0 ? rect.width / rect.height : 1;
}

void SetReleasePixelsAfterUpload(bool release) {
    gReleaseAfterUpload = release;
}

void ReleaseUploadedPixels(const SpriteSheet& sheet) {
    // White pictures stay: the software renderer draws from their alphas.
    if (!gReleaseAfterUpload || sheet.keepPixels || sheet.channels != 4) return;
    // Swapping with an empty vector gives the memory back, which clear() need not do. HasPixels()
    // is false from here on.
    std::vector<uint8_t>().swap(sheet.pixels);
}

std::vector<uint8_t> WhiteRgba(const SpriteSheet& sheet) {
    const size_t count = static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height);
    // Starts as opaque white, so only alphas need writing. The sheet must have one channel, as its
    // bytes are read as alphas; pixels it no longer holds stay opaque white.
    std::vector<uint8_t> rgba(count * 4, 255);
    const size_t n = std::min(sheet.pixels.size(), count);
    for (size_t i = 0; i < n; ++i) rgba[i * 4 + 3] = sheet.pixels[i];
    return rgba;
}

std::shared_ptr<SpriteSheet> MakeSpriteSheet(int width, int height, std::vector<uint8_t> rgba,
                                             std::string path) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->id = gNextSheetId.fetch_add(1);
    sheet->width = width;
    sheet->height = height;
    // Fully transparent pixels have no colour to keep: image tools store
    // them as black or anything else, and the picture is white all the same.
    bool white = true;
    // Stops at the first visible pixel that is not white. The pixels (255,255,255,128) and
    // (0,0,0,0) count as white and are stored as the alphas 128 and 0.
    for (size_t i = 0; i < rgba.size() && white; i += 4)
        white = rgba[i + 3] == 0 || (rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255);
    if (white) {
        sheet->channels = 1;
        sheet->pixels.resize(rgba.size() / 4);
        for (size_t i = 0; i < sheet->pixels.size(); ++i) sheet->pixels[i] = rgba[i * 4 + 3];
    } else {
        sheet->pixels = std::move(rgba);
    }
    sheet->path = std::move(path);
    return sheet;
}

std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<const SpriteSheet> sheet, std::string name) {
    if (!sheet) return nullptr;
    // Must be read before the sheet pointer is moved away in the call below.
    Rect whole{0, 0, static_cast<float>(sheet->width), static_cast<float>(sheet->height)};
    return MakeSubSprite(std::move(sheet), whole, std::move(name));
}

std::shared_ptr<Sprite> MakeSubSprite(std::shared_ptr<const SpriteSheet> sheet, Rect rect,
                                      std::string name) {
    // Written as !(width > 0) so that NaN sizes are refused too. A rect may touch the border: in a
    // sheet 64 wide, x 32 with width 32 fits and x 33 does not.
    if (!sheet || !(rect.width > 0) || !(rect.height > 0) || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > static_cast<float>(sheet->width) ||
        rect.y + rect.height > static_cast<float>(sheet->height))
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->path = sheet->path;
    sprite->sheet = std::move(sheet);
    sprite->rect = rect;
    return sprite;
}

std::shared_ptr<Sprite> MakeSprite(int width, int height, std::vector<uint8_t> rgba,
                                   std::string name) {
    // Bad sizes give a null sheet, which MakeSprite turns into a null sprite.
    return MakeSprite(MakeSpriteSheet(width, height, std::move(rgba)), std::move(name));
}

std::shared_ptr<Sprite> MakeSolidSprite(int width, int height, Color color, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    auto byte = [](float f) {
        f = f < 0 ? 0 : (f > 1 ? 1 : f);
        // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
        return static_cast<uint8_t>(f * 255.0f + 0.5f);
    };
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = byte(color.r);
        rgba[i + 1] = byte(color.g);
        rgba[i + 2] = byte(color.b);
        rgba[i + 3] = byte(color.a);
    }
    return MakeSprite(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, std::string& error) {
    std::string file = fullPath;
    Rect cut{};
    bool hasCut = false;
    // The last '#' starts the cut, so a file name may contain '#' itself only when a cut follows:
    // "a#1.png#0,0,8,8" loads "a#1.png".
    size_t hash = fullPath.find_last_of('#');
    if (hash != std::string::npos) {
        file = fullPath.substr(0, hash);
        if (!ParseCut(fullPath.substr(hash + 1), cut)) {
            error = fullPath + ": a cut must read #x,y,w,h in whole pixels";
            return nullptr;
        }
        hasCut = true;
    }
    auto sheet = LoadSheet(file, error);
    if (!sheet) return nullptr;
    std::shared_ptr<Sprite> sprite;
    if (hasCut) {
        sprite = MakeSubSprite(sheet, cut);
        if (!sprite) {
            error = fullPath + ": the cut leaves the " + std::to_string(sheet->width) + "x" +
                    std::to_string(sheet->height) + " image or is empty";
            return nullptr;
        }
    } else {
        sprite = MakeSprite(sheet);
    }
    // Cuts of one file share this name; the path keeps the cut, replacing the sheet's plain file
    // path, and so tells them apart.
    sprite->name = BaseName(file);
    sprite->path = fullPath;
    return sprite;
}

void RegisterSpriteAssetType() {
    // The lambda is needed to hand LoadSprite's result on as a plain Asset; null and error pass
    // through unchanged.
    AssetTypes::Get().Add(
        {Sprite::kAssetType,
         [](const std::string& fullPath, std::string& error) -> std::shared_ptr<Asset> {
             return LoadSprite(fullPath, error);
         }});
}

}  // namespace engine
