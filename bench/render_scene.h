/*
 * Fills a world with a fixed, repeatable screen so that different render benchmarks time the same
 * content. BuildScreen makes sure a default font exists, generates one sprite sheet, hangs every
 * element directly under one canvas and ends with a layout pass, so a draw list can be built right
 * after it. Positions are given in a 1280 by 720 reference space, whatever the output size. It
 * only adds objects, so call it once on a fresh world.
 */
#pragma once
// The screen the render benchmarks draw: a scaled overlay canvas with 300
// textured images (one a full-screen background), 40 text labels and 4
// radial fills, like a busy menu of the app.
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "platform/sdl/baked_font.h"

namespace renderbench {

inline std::shared_ptr<engine::SpriteSheet> BenchSheet() {
    const int n = 256;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x ^ y);
            // Alpha changes in blocks of 16 pixels: x = 80, y = 0 gives 5 % 5 = 0 and so 128,
            // while x = 16 gives 255. The sheet thus holds both translucent and opaque areas.
            p[3] = (x / 16 + y / 16) % 5 == 0 ? 128 : 255;
        }
    return engine::MakeSpriteSheet(n, n, std::move(px));
}

// Builds the screen into the world at the size and lays it out once.
inline void BuildScreen(engine::World& world, int width, int height) {
    // The default font outlives the world, so later calls in the same process skip this step.
    if (!engine::DefaultFont()) {
        std::string error;
        if (!platform::UseBakedDefaultFont(error)) throw std::runtime_error(error);
    }
    world.SetScreenSize(width, height);
    auto sheet = BenchSheet();
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.rect();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1280, 720};

    auto place = [&](const std::string& name, engine::Vec2 at, engine::Vec2 size) -> auto& {
        engine::GameObject& o = world.CreateObject(name, &canvasObject);
        engine::RectData& r = o.rect();
        // Both anchors sit on one corner, so the position is an offset from it and the size is
        // absolute.
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = size;
        return o;
    };
    engine::GameObject& bg = world.CreateObject("Background", &canvasObject);
    bg.rect().anchorMin = {0, 0};
    // Anchors spread over the whole parent with no extra size make the background follow the
    // canvas at any resolution.
    bg.rect().anchorMax = {1, 1};
    bg.rect().sizeDelta = {0, 0};
    bg.AddComponent<engine::Image>().sprite = engine::MakeSprite(sheet);
    // With the background this makes 300 images. Rows hold 23 tiles: the last, i = 298, is in
    // column 22 of row 12, at x = 1228, y = 630.
    for (int i = 0; i < 299; ++i) {
        engine::GameObject& o =
            place("Tile" + std::to_string(i),
                  {40.0f + float(i % 23) * 54, 30.0f + float(i / 23) * 50}, {48, 44});
        auto& image = o.AddComponent<engine::Image>();
        // The offset stays at 191 or below, so a 64 pixel piece ends within the 256 pixel sheet.
        float sx = float((i * 37) % 192), sy = float((i * 53) % 192);
        image.sprite = engine::MakeSubSprite(sheet, {sx, sy, 64, 64});
        image.color = {1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f};
    }
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& o =
            place("Label" + std::to_string(i),
                  {100.0f + float(i % 8) * 150, 80.0f + float(i / 8) * 130}, {140, 40});
        auto& text = o.AddComponent<engine::Text>();
        // The letter repeats after 26 labels, but the number keeps all 40 strings different.
        text.text = "Letter " + std::string(1, char('A' + i % 26)) + " " + std::to_string(i);
        text.fontSize = 22;
        text.alignment = engine::TextAlignment::MiddleCenter;
        text.color = {0.1f, 0.1f, 0.3f, 1};
    }
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& o =
            place("Timer" + std::to_string(i), {200.0f + float(i) * 300, 600}, {160, 160});
        auto& image = o.AddComponent<engine::Image>();
        image.type = engine::ImageType::Filled;
        image.fillMethod = engine::FillMethod::Radial360;
        image.fillOrigin = i;
        image.SetFillAmount(0.2f + 0.2f * float(i));
        image.color = {1, 0.6f, 0.1f, 1};
    }
    engine::LayoutUi(world);
}

}  // namespace renderbench
