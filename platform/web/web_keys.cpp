/*
 * Maps the browser's input and canvas sizes into engine terms with three functions that keep no
 * state and do not call each other.
 */
#include "platform/web/web_keys.h"

#include <algorithm>
#include <cmath>

namespace platform {

std::optional<engine::Key> KeyFromDomKey(const std::string& domKey) {
    struct Entry {
        const char* name;
        engine::Key key;
    };
    static constexpr Entry kKeys[] = {
        {"Escape", engine::Key::Back},    {"BrowserBack", engine::Key::Back},
        {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
        {" ", engine::Key::Space},        {"Enter", engine::Key::Enter},
    };
    for (const Entry& e : kKeys)
        if (domKey == e.name) return e.key;
    return std::nullopt;
}

engine::Vec2 CanvasToEngine(double cssX, double cssY, double cssWidth, double cssHeight,
                            int screenWidth, int screenHeight) {
    const double sx = cssWidth > 0 ? screenWidth / cssWidth : 1.0;
    const double sy = cssHeight > 0 ? screenHeight / cssHeight : 1.0;
    // Half a pixel moves the point to the pixel's centre, and y is flipped. With a 400 x 300
    // canvas drawn at 800 x 600, CSS (0, 0) becomes (1, 599).
    return {static_cast<float>((cssX + 0.5) * sx),
            static_cast<float>(screenHeight - (cssY + 0.5) * sy)};
}

void DrawingBufferSize(double cssWidth, double cssHeight, double pixelRatio, int& width,
                       int& height) {
    // Written as a negation so that NaN falls back to 1 too.
    if (!(pixelRatio > 0)) pixelRatio = 1;
    width = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
}

}  // namespace platform
