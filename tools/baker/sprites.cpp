// Pictures: colour emoji scaled down by a box filter, letters and digits from
// a bold font, and shapes drawn in code. Plus a manifest naming each with its size.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/baker/catalogue.h"
#include "tools/baker/font_render.h"
#include "tools/baker/ui_shapes.h"

namespace baker {

namespace {

// These sizes feed both the drawing calls and the recipe texts, so changing one changes the recipe
// of each sprite drawn with it.
constexpr int kIconSize = 128;
constexpr int kIconMargin = 2;
constexpr int kGlyphSize = 256;
constexpr int kGlyphPixels = 220;  // font size: capitals about 160 px tall in the 256 square
constexpr int kGlyphMargin = 8;

struct Colour {
    const char* name;
    Rgba rgba;
};

const std::vector<Colour>& Palette() {
    static const std::vector<Colour> palette = {
        {"red", {0.90f, 0.16f, 0.18f, 1}},    {"orange", {1.00f, 0.55f, 0.10f, 1}},
        {"yellow", {1.00f, 0.85f, 0.15f, 1}}, {"green", {0.22f, 0.72f, 0.25f, 1}},
        {"blue", {0.16f, 0.45f, 0.90f, 1}},   {"purple", {0.58f, 0.30f, 0.80f, 1}},
        {"pink", {1.00f, 0.48f, 0.72f, 1}},   {"brown", {0.55f, 0.34f, 0.18f, 1}},
    };
    return palette;
}

// One picture to bake: its promised size, a recipe text describing how it is made, and the
// function that makes it. The two flags tell SpriteItems which font file the picture depends on.
struct Sprite {
    std::string name;  // file is sprites/<name>.png
    int width, height;
    std::string recipe;
    bool usesEmojiFont = false, usesGlyphFont = false;
    // Fills the image and returns an empty string, or returns an error text. The factories below
    // set it last, after the plain fields.
    std::function<std::string(Image&)> make;
};

// Fixed to three decimals so that the same colour gives the same recipe text; a change smaller
// than that doesn't show in the recipe.
std::string ColourText(Rgba c) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.3f,%.3f,%.3f", c.r, c.g, c.b, c.a);
    return text;
}

std::string Hex(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// Keeps the emoji's shading but drains its colour and lightens it: the star not yet won.
void Greyed(Image& image) {
    for (Rgba& p : image.pixels) {
        // Fully transparent pixels have no colour to drain, and skipping them also avoids dividing
        // by zero below.
        if (p.a <= 0) continue;
        // Pixels hold colour already multiplied by alpha, so the weighted sum is divided by alpha
        // to get the brightness of the colour itself.
        const float lum = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) / p.a;
        // Squeezes brightness 0..1 into 0.38..0.70: black turns mid grey, white turns light grey,
        // and 0.5 becomes 0.54.
        const float grey = 0.38f + 0.32f * lum;
        // The grey is multiplied by the old alpha while the alpha drops to 0.9 of it. As grey is
        // at most 0.70, colour stays below alpha, as premultiplied pixels require.
        p = {grey * p.a, grey * p.a, grey * p.a, p.a * 0.9f};
    }
}

// Describes an emoji picture without rendering it. The code point, font path, size, margin and
// greying all go into the recipe, so a change to one of them changes the text.
Sprite EmojiSprite(const BakeConfig& config, const std::string& name, char32_t cp,
                   bool greyed = false) {
    // name is the file's path under sprites/ without ".png".
    Sprite s{name,
             kIconSize,
             kIconSize,
             "emoji " + Hex(cp) + " from " + config.emojiFont + " box-filtered to " +
                 std::to_string(kIconSize) + " margin " + std::to_string(kIconMargin) +
                 (greyed ? " greyed" : ""),
             true,
             false,
             nullptr};
    // Font and code point are captured by value, because the function runs later and must not
    // depend on config still being there.
    s.make = [font = config.emojiFont, cp, greyed](Image& out) {
        Image source;
        std::string error = RenderEmoji(font, cp, source);
        if (!error.empty()) return error;
        out = FitInSquare(source, kIconSize, kIconMargin);
        // Greying comes after the scaling, so it touches only the 128x128 result and not the
        // larger source.
        if (greyed) Greyed(out);
        return std::string();
    };
    return s;
}

// Same pattern as EmojiSprite, but with the glyph font, a larger square and a fixed font size, and
// with the other font flag set.
Sprite GlyphSprite(const BakeConfig& config, const std::string& name, char32_t cp) {
    Sprite s{name,
             kGlyphSize,
             kGlyphSize,
             "glyph " + Hex(cp) + " from " + config.glyphFont + " at " +
                 std::to_string(kGlyphPixels) + " px centred in " + std::to_string(kGlyphSize) +
                 " margin " + std::to_string(kGlyphMargin),
             false,
             true,
             nullptr};
    s.make = [font = config.glyphFont, cp](Image& out) {
        Image glyph;
        std::string error = RenderGlyph(font, cp, kGlyphPixels, glyph);
        if (!error.empty()) return error;
        out = FitInSquare(glyph, kGlyphSize, kGlyphMargin);
        return std::string();
    };
    return s;
}

// Wraps a drawing function that needs no font and can't report an error. The recipe comes from the
// caller's text plus the size, not from draw, so the caller has to keep the text in step with what
// draw does.
Sprite DrawnSprite(const std::string& name, int w, int h, const std::string& recipe,
                   std::function<Image()> draw) {
    Sprite s{
        name,  w,     h,      "drawn " + recipe + " " + std::to_string(w) + "x" + std::to_string(h),
        false, false, nullptr};
    s.make = [draw](Image& out) {
        out = draw();
        return std::string();
    };
    return s;
}

// Builds the full list in a fixed order, which is also the order of the manifest. Names become
// file names, so they have to be unique across all the groups below.
std::vector<Sprite> Sprites(const BakeConfig& config) {
    std::vector<Sprite> sprites;
    const std::pair<const char*, char32_t> emoji[] = {
        {"hand", 0x1F446},       {"star_full", 0x2B50}, {"lock", 0x1F512},
        {"lock_open", 0x1F513},  {"home", 0x1F3E0},     {"arrow_left", 0x2B05},
        {"arrow_right", 0x27A1}, {"speaker", 0x1F50A},  {"speaker_off", 0x1F507},
        {"balloon", 0x1F388},    {"sparkles", 0x2728},  {"trophy", 0x1F3C6},
        {"party", 0x1F389},      {"reset", 0x1F504},    {"pencil", 0x270F},
        {"close", 0x274C},
    };
    for (const auto& [name, cp] : emoji) sprites.push_back(EmojiSprite(config, name, cp));
    // Shares its code point with star_full; only the greying and the name differ.
    sprites.push_back(EmojiSprite(config, "star_empty", 0x2B50, true));

    for (const Colour& c : Palette()) {
        // A copy for the lambdas to capture, so each holds its own colour after the loop has moved
        // on.
        const Rgba rgba = c.rgba;
        sprites.push_back(DrawnSprite(std::string("pencil_") + c.name, 64, 256,
                                      "crayon " + ColourText(rgba),
                                      [rgba] { return MakeCrayon(rgba, 64, 256); }));
        sprites.push_back(DrawnSprite(std::string("balloon_") + c.name, 128, 192,
                                      "balloon " + ColourText(rgba),
                                      [rgba] { return MakeBalloon(rgba, 128, 192); }));
    }
    sprites.push_back(DrawnSprite("circle", 128, 128, "circle", [] { return MakeCircle(128); }));
    // The 10 stands twice, in the recipe and in the call; change both together.
    sprites.push_back(DrawnSprite("ring", 128, 128, "ring 10", [] { return MakeRing(128, 10); }));
    sprites.push_back(DrawnSprite("dot_soft", 64, 64, "soft dot", [] { return MakeSoftDot(64); }));
    sprites.push_back(
        DrawnSprite("panel", 256, 256, "panel radius 40", [] { return MakePanel(256, 256, 40); }));
    sprites.push_back(DrawnSprite("bar_bg", 256, 40, "bar background",
                                  [] { return MakeBarBackground(256, 40); }));
    sprites.push_back(
        DrawnSprite("bar_fill", 256, 40, "bar fill", [] { return MakeBarFill(256, 40); }));

    // Lower case gets its own prefix: glyph_a and glyph_A would be one file on
    // a case-insensitive file system.
    for (char c = 'A'; c <= 'Z'; ++c)
        sprites.push_back(GlyphSprite(config, std::string("glyph_") + c, static_cast<char32_t>(c)));
    for (char c = 'a'; c <= 'z'; ++c)
        sprites.push_back(
            GlyphSprite(config, std::string("glyph_small_") + c, static_cast<char32_t>(c)));
    for (char c = '0'; c <= '9'; ++c)
        sprites.push_back(GlyphSprite(config, std::string("glyph_") + c, static_cast<char32_t>(c)));

    // The lessons' pictures, named by the content tables.
    if (config.content) {
        // Content files are named by full path while a Sprite's name has neither folder nor
        // extension, so both are cut off: "sprites/cat.png" becomes "cat". This relies on each
        // file starting with this prefix and ending in ".png".
        const std::string prefix = "sprites/";
        for (const content::SpriteNeed& need : content::PicturesToBake(*config.content)) {
            std::string name = need.file.substr(prefix.size());
            name.resize(name.size() - 4);  // ".png"
            sprites.push_back(EmojiSprite(config, name, need.picture));
        }
    }
    return sprites;
}

std::string ManifestText(const std::vector<Sprite>& sprites) {
    nlohmann::json list = nlohmann::json::array();
    // A braced list of key and value pairs is read by the JSON library as an object, so each
    // sprite adds one object to the array.
    for (const Sprite& s : sprites)
        list.push_back({{"name", s.name},
                        {"file", s.name + ".png"},
                        {"width", s.width},
                        {"height", s.height}});
    nlohmann::json manifest = {{"alpha", "straight"}, {"sprites", list}};
    return manifest.dump(2) + "\n";
}

}  // namespace

// Turns each sprite into a bake item and adds the manifest last. Nothing is drawn here: the pixel
// work waits in the bake functions, while names, recipes and needs are ready at once.
std::vector<BakeItem> SpriteItems(const BakeConfig& config) {
    const std::vector<Sprite> sprites = Sprites(config);
    std::vector<BakeItem> items;
    for (const Sprite& sprite : sprites) {
        BakeItem item;
        item.output = "sprites/" + sprite.name + ".png";
        item.group = "sprites";
        item.recipe = sprite.recipe;
        if (sprite.usesEmojiFont)
            item.needs.push_back({Need::Kind::File, config.emojiFont, "fonts-noto-color-emoji"});
        if (sprite.usesGlyphFont)
            item.needs.push_back({Need::Kind::File, config.glyphFont, "fonts-dejavu-core"});
        // Captures a copy of the whole sprite, since the list it comes from is gone when this
        // function returns.
        item.bake = [sprite](const std::string& tmp) {
            Image image;
            std::string error = sprite.make(image);
            if (!error.empty()) return error;
            // The manifest takes its sizes from the Sprite and not from the image, so a picture of
            // another size is refused before it is written.
            if (image.width != sprite.width || image.height != sprite.height)
                return "drew " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                       ", the manifest says " + std::to_string(sprite.width) + "x" +
                       std::to_string(sprite.height);
            return WritePng(image, tmp);
        };
        items.push_back(std::move(item));
    }
    BakeItem manifest;
    manifest.output = "sprites/manifest.json";
    manifest.group = "sprites";
    // The manifest text is its own recipe: adding, renaming or resizing a sprite changes it, and
    // the bake below writes the very same text.
    manifest.recipe = ManifestText(sprites);
    manifest.bake = [text = manifest.recipe](const std::string& tmp) {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered text out first, so that a failed write shows in the stream state tested
        // next.
        out.flush();
        return out ? std::string() : "cannot write " + tmp;
    };
    items.push_back(std::move(manifest));
    return items;
}

}  // namespace baker
