/*
 * Turns a font's JSON metrics and the atlas image they name into a Font, or into null plus a
 * reason. ParseFont does the checking and touches no files itself: the atlas comes through a
 * callback. LoadFontFrom reads the text and supplies a callback that goes through the asset
 * database, and LoadFont wraps that for a plain path by making a temporary database of the file's
 * folder. The default font is a separate shared slot that starts null.
 */
#include "engine/render/font_asset.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/asset_database.h"
#include "engine/scene/component_types.h"
#include "engine/scene/json_values.h"

namespace engine {

namespace {

constexpr const char* kFormat = "kids-font-1";
// Highest Unicode code point.
constexpr uint64_t kMaxCodePoint = 0x10FFFF;

// The static is built on first use, so the slot also works while other statics are still being set
// up.
std::shared_ptr<const Font>& DefaultFontSlot() {
    static std::shared_ptr<const Font> font;
    return font;
}

// Writes error only on failure, so a chain of calls joined by || stops at the first bad key and
// keeps that key's message.
bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || !ReadFloat(*it, out)) {
        error = std::string("'") + key + "' must be a finite number";
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Font> ParseFont(const std::string& jsonText, const AtlasLoader& loadAtlas,
                                std::string& error) {
    // With exceptions turned off, broken JSON comes back as a discarded value instead of throwing.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto format = j.find("format");
    if (format == j.end() || !format->is_string() || format->get<std::string>() != kFormat) {
        error = std::string("'format' must be \"") + kFormat + "\", found " +
                (format == j.end() ? std::string("none") : format->dump());
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    // The atlas size only serves to check the loaded image and the glyph rectangles. descent has
    // to be present and readable too, but is not stored in the font.
    float atlasW = 0, atlasH = 0, descent = 0;
    if (!ReadNumber(j, "pixelSize", font->pixelSize, error) ||
        !ReadNumber(j, "lineHeight", font->lineHeight, error) ||
        !ReadNumber(j, "ascent", font->ascent, error) ||
        !ReadNumber(j, "descent", descent, error) || !ReadNumber(j, "atlasWidth", atlasW, error) ||
        !ReadNumber(j, "atlasHeight", atlasH, error))
        return nullptr;
    if (font->pixelSize <= 0 || font->lineHeight <= 0) {
        error = "'pixelSize' and 'lineHeight' must be positive";
        return nullptr;
    }
    auto atlasName = j.find("atlas");
    if (atlasName == j.end() || !atlasName->is_string() || atlasName->get<std::string>().empty()) {
        error = "'atlas' must name the atlas image";
        return nullptr;
    }
    const std::string atlasPath = atlasName->get<std::string>();
    std::string spriteError;
    // spriteError stays empty when there is no callback or it gives no reason for its null; the
    // message then says "not loaded".
    std::shared_ptr<Sprite> atlas = loadAtlas ? loadAtlas(atlasPath, spriteError) : nullptr;
    if (!atlas || !atlas->sheet) {
        error = "atlas " + atlasPath + ": " + (spriteError.empty() ? "not loaded" : spriteError);
        return nullptr;
    }
    if (static_cast<float>(atlas->sheet->width) != atlasW ||
        static_cast<float>(atlas->sheet->height) != atlasH) {
        error = "atlas " + atlasPath + " is " + std::to_string(atlas->sheet->width) + "x" +
                std::to_string(atlas->sheet->height) + ", the metrics say otherwise";
        return nullptr;
    }
    font->atlas = atlas->sheet;

    auto glyphs = j.find("glyphs");
    if (glyphs == j.end() || !glyphs->is_array()) {
        error = "'glyphs' must be an array";
        return nullptr;
    }
    for (size_t i = 0; i < glyphs->size(); ++i) {
        const nlohmann::json& g = (*glyphs)[i];
        float v[8] = {};
        bool ok = g.is_array() && g.size() == 8;
        for (size_t k = 0; ok && k < 8; ++k) ok = ReadFloat(g[k], v[k]);
        // !ok comes first so that g[0] is read only from an array of 8. The parser stores a
        // non-negative whole number as unsigned, so 65 passes while -1 and 65.0 are refused.
        if (!ok || !g[0].is_number_unsigned() || g[0].get<uint64_t>() > kMaxCodePoint) {
            error = "glyph " + std::to_string(i) +
                    " must be 8 numbers, all finite, a code point up to U+10FFFF first";
            return nullptr;
        }
        Glyph glyph;
        glyph.atlasRect = {v[1], v[2], v[3], v[4]};
        glyph.offset = {v[5], v[6]};
        glyph.advance = v[7];
        const Rect& r = glyph.atlasRect;
        // Touching the edge is allowed: in an atlas 512 wide, x 500 with width 12 ends at 512 and
        // passes, width 13 does not. A zero width or height passes too, so a space can carry just
        // an advance.
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x + r.width > atlasW ||
            r.y + r.height > atlasH) {
            error = "glyph " + std::to_string(i) + " lies outside the atlas";
            return nullptr;
        }
        // A code point listed twice keeps its last entry.
        font->glyphs[static_cast<char32_t>(g[0].get<uint32_t>())] = glyph;
    }
    return font;
}

std::shared_ptr<Font> LoadFontFrom(AssetDatabase& assets, const std::string& path,
                                   std::string& error) {
    std::string text;
    if (!assets.ReadText(path, text, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    // The atlas is an asset beside the font, loaded (and checked) like any other.
    AtlasLoader loadAtlas = [&assets, &path](const std::string& name, std::string& why) {
        std::string atlasPath;
        if (!AssetDatabase::Beside(path, name, atlasPath, why)) return std::shared_ptr<Sprite>();
        // Going through Load puts the atlas in the database's cache, so fonts that name the same
        // image share one sprite.
        return std::dynamic_pointer_cast<Sprite>(assets.Load(Sprite::kAssetType, atlasPath, why));
    };
    std::shared_ptr<Font> font = ParseFont(text, loadAtlas, error);
    if (!font) {
        error = path + ": " + error;
        return nullptr;
    }
    return font;
}

std::shared_ptr<Font> LoadFont(const std::string& jsonPath, std::string& error) {
    // The atlas is loaded through the asset type table, so the sprite loader has to be there
    // before LoadFontFrom runs.
    RegisterSpriteAssetType();
    const size_t slash = jsonPath.find_last_of('/');
    AssetDatabase assets(slash == std::string::npos ? "." : jsonPath.substr(0, slash));
    const std::string file = slash == std::string::npos ? jsonPath : jsonPath.substr(slash + 1);
    std::shared_ptr<Font> font = LoadFontFrom(assets, file, error);
    if (!font) {
        // LoadFontFrom starts its messages with the bare file name; for fonts/a.json this turns
        // "a.json: ..." into "fonts/a.json: ...".
        if (error.compare(0, file.size(), file) == 0) error = jsonPath + error.substr(file.size());
        return nullptr;
    }
    // The asset database fills in the path it was asked by.
    font->name = file.substr(0, file.rfind('.'));
    return font;
}

void RegisterFontAssetType() {
    RegisterSpriteAssetType();
    AssetType type{Font::kAssetType, nullptr, nullptr};
    type.loadFrom = [](AssetDatabase& assets, const std::string& path, std::string& error) {
        return std::shared_ptr<Asset>(LoadFontFrom(assets, path, error));
    };
    AssetTypes::Get().Add(std::move(type));
}

void SetDefaultFont(std::shared_ptr<const Font> font) {
    DefaultFontSlot() = std::move(font);
}

const std::shared_ptr<const Font>& DefaultFont() {
    return DefaultFontSlot();
}

}  // namespace engine
