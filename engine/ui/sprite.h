#pragma once
// Sprites: a rectangle of a shared RGBA8 sheet. Several sprites may cut one
// sheet; a renderer uploads each sheet once, keyed by its id.
//
// Sheet pixels are stored row by row from the top row down (the order image
// files use), and a sprite's rect is in sheet pixels with x from the left
// edge and y counted down from the top row. That differs from UI rects
// (lower-left, y up) on purpose: it is how atlases and "#x,y,w,h" cuts are
// written, and how textures are uploaded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/math.h"

namespace engine {

struct SpriteSheet {
    uint64_t id = 0;  // unique per sheet for the run; never 0
    int width = 0;
    int height = 0;
    // 4: width * height RGBA pixels, top row first. 1: a white picture (every
    // pixel that shows is white, only its alpha varies) kept as width * height
    // alphas, a quarter of the memory; the stroke pictures, soft dots and font
    // atlases are such.
    int channels = 4;
    // Mutable so a backend can free a full-colour sheet's pixels once it
    // holds its own copy of them (see ReleaseUploadedPixels).
    mutable std::vector<uint8_t> pixels;
    // Set for a sheet whose pixels are read after it is drawn (a hit test on
    // its alphas, say): backends then leave them.
    bool keepPixels = false;
    std::string path;  // file it came from; empty for generated sheets

    // False once a backend released the pixels.
    bool HasPixels() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) *
                                    static_cast<size_t>(channels);
    }
    // The RGBA pixel at (x, y), y counted from the top; transparent black
    // outside, and everywhere once the pixels were released.
    Color PixelAt(int x, int y) const;
};

struct Sprite : Asset {
    static constexpr const char* kAssetType = "sprite";

    std::shared_ptr<const SpriteSheet> sheet;
    Rect rect{};                // in sheet pixels, y down from the top row (see above)
    Vec2 pivot{0.5f, 0.5f};     // fraction of the sprite, from its lower-left corner
    float pixelsPerUnit = 100;  // sheet pixels per world unit (world-space drawing)

    // Size in sheet pixels.
    Vec2 PixelSize() const { return {rect.width, rect.height}; }
    // Size in world units (PixelSize / pixelsPerUnit).
    Vec2 WorldSize() const;
    // Texture coordinates of the rect in its sheet: (u0, v0) top-left, (u1, v1)
    // bottom-right, v down from the top row like the pixels.
    void Uv(float& u0, float& v0, float& u1, float& v1) const;
    // width / height of the rect; 1 for an empty rect.
    float Aspect() const;
};

// A new sheet holding the pixels (width * height * 4 bytes, top row first);
// null when the sizes disagree.
std::shared_ptr<SpriteSheet> MakeSpriteSheet(int width, int height, std::vector<uint8_t> rgba,
                                             std::string path = "");
// A sprite covering the whole sheet.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<const SpriteSheet> sheet, std::string name = "");
// A sprite cut from a rect of the sheet (sheet pixels, y down); null when the
// rect leaves the sheet or is empty.
std::shared_ptr<Sprite> MakeSubSprite(std::shared_ptr<const SpriteSheet> sheet, Rect rect,
                                      std::string name = "");
// A sprite from pixels in memory (tests, generated art); null on bad sizes.
std::shared_ptr<Sprite> MakeSprite(int width, int height, std::vector<uint8_t> rgba,
                                   std::string name = "");
// A width x height sprite of one colour.
std::shared_ptr<Sprite> MakeSolidSprite(int width, int height, Color color, std::string name = "");

// Loads a PNG (no other format; size limits in image_decode.h) as a sprite. "file.png#x,y,w,h"
// cuts that rect (sheet pixels, y down from the top); cuts of one file share
// one sheet while any of them is alive. Null with error set on failure.
std::shared_ptr<Sprite> LoadSprite(const std::string& fullPath, std::string& error);

// Whether backends free a full-colour sheet's pixels once they hold their own
// copy (uploaded to the GPU, or converted by the software renderer). Off by
// default: code that draws one sheet with several renderers (tests) needs them
// kept; the app, with its one backend, turns it on.
void SetReleasePixelsAfterUpload(bool release);
// Called by a backend that has its own copy of the sheet's pixels: frees them
// when that is on, the sheet is full-colour and nothing keeps them.
void ReleaseUploadedPixels(const SpriteSheet& sheet);

// A white picture (one channel, its alphas) as RGBA bytes, white with those
// alphas, for devices that take colours only.
std::vector<uint8_t> WhiteRgba(const SpriteSheet& sheet);

// Adds the "sprite" loader to AssetTypes (called by RegisterUiComponents).
void RegisterSpriteAssetType();

}  // namespace engine
