// Arbitrary bytes as a font's metrics file, its atlas a fixed sheet (atlas
// bytes themselves are the image target's), then a text laid out with it.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/font_asset.h"
#include "engine/render/text_layout.h"
#include "engine/scene/asset_database.h"
#include "engine/ui/sprite.h"
#include "tools/fuzz/fuzz_input.h"

// Parses the input as font metrics, checks the sizes of an accepted font and lays out one fixed
// text with it. A refusal without a message traps, as does a size out of range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog quiet;
    // Built once and shared by all runs; being static, it is usable in the loader without a
    // capture.
    static const auto atlas = engine::MakeSolidSprite(64, 32, {1, 1, 1, 1}, "atlas");
    engine::AtlasLoader loadAtlas = [](const std::string& name, std::string& why) {
        std::string path;
        if (!engine::AssetDatabase::Beside("fonts/fuzz.json", name, path, why))
            return std::shared_ptr<engine::Sprite>();
        if (path != "fonts/atlas.png") {
            why = "no such file";
            return std::shared_ptr<engine::Sprite>();
        }
        return atlas;
    };
    std::string error;
    auto font = engine::ParseFont(std::string(fuzz::Text(data, size)), loadAtlas, error);
    if (!font) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // Written as a negated comparison so that NaN traps too; a test for <= 0 would let it through.
    if (!(font->pixelSize > 0) || !std::isfinite(font->pixelSize) || !(font->lineHeight > 0))
        __builtin_trap();
    engine::TextLayoutResult result;
    // The text mixes a forced line break, spaces to wrap at, and characters of two and three UTF-8
    // bytes.
    engine::LayoutText(*font, "Hello, wide\nworld? \xc3\xa9\xe2\x82\xac AV", 24,
                       engine::TextAlignment::MiddleCenter, {0, 0, 120, 60}, result);
    return 0;
}
