#include "engine/render/font_asset.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene/component_types.h"

namespace engine {

namespace {

constexpr const char* kFormat = "kids-font-1";

std::shared_ptr<const Font>& DefaultFontSlot() {
    static std::shared_ptr<const Font> font;
    return font;
}

std::string DirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadNumber(const nlohmann::json& j, const char* key, float& out, std::string& error) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) {
        error = std::string("'") + key + "' must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

}  // namespace

std::shared_ptr<Font> ParseFont(const std::string& jsonText, const std::string& baseDir,
                                std::string& error) {
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    if (j.value("format", std::string()) != kFormat) {
        error = std::string("'format' must be \"") + kFormat + "\"";
        return nullptr;
    }
    auto font = std::make_shared<Font>();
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
    std::string atlasPath = baseDir + atlasName->get<std::string>();
    std::string spriteError;
    std::shared_ptr<Sprite> atlas = LoadSprite(atlasPath, spriteError);
    if (!atlas || !atlas->sheet) {
        error = "atlas " + atlasPath + ": " + spriteError;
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
        bool ok = g.is_array() && g.size() == 8;
        for (size_t k = 0; ok && k < 8; ++k) ok = g[k].is_number();
        if (!ok || !g[0].is_number_unsigned()) {
            error = "glyph " + std::to_string(i) + " must be 8 numbers, a code point first";
            return nullptr;
        }
        Glyph glyph;
        glyph.atlasRect = {g[1].get<float>(), g[2].get<float>(), g[3].get<float>(),
                           g[4].get<float>()};
        glyph.offset = {g[5].get<float>(), g[6].get<float>()};
        glyph.advance = g[7].get<float>();
        const Rect& r = glyph.atlasRect;
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x + r.width > atlasW ||
            r.y + r.height > atlasH) {
            error = "glyph " + std::to_string(i) + " lies outside the atlas";
            return nullptr;
        }
        font->glyphs[static_cast<char32_t>(g[0].get<uint32_t>())] = glyph;
    }
    return font;
}

std::shared_ptr<Font> LoadFont(const std::string& jsonPath, std::string& error) {
    std::ifstream in(jsonPath, std::ios::binary);
    if (!in) {
        error = "cannot open " + jsonPath;
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::shared_ptr<Font> font = ParseFont(text.str(), DirOf(jsonPath), error);
    if (!font) {
        error = jsonPath + ": " + error;
        return nullptr;
    }
    // The asset database fills in the path it was asked by.
    std::string file = jsonPath.substr(DirOf(jsonPath).size());
    font->name = file.substr(0, file.rfind('.'));
    return font;
}

void RegisterFontAssetType() {
    AssetTypes::Get().Add({Font::kAssetType, [](const std::string& fullPath, std::string& error) {
                               return std::shared_ptr<Asset>(LoadFont(fullPath, error));
                           }});
}

void SetDefaultFont(std::shared_ptr<const Font> font) {
    DefaultFontSlot() = std::move(font);
}

const std::shared_ptr<const Font>& DefaultFont() {
    return DefaultFontSlot();
}

}  // namespace engine
