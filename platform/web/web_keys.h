#pragma once
// The browser's key names (KeyboardEvent.key) as engine keys, and its page
// coordinates as engine screen positions. Plain functions, so they are tested
// without a browser.
#include <optional>
#include <string>

#include "engine/input.h"

namespace platform {

// "Escape" (and the browser's own "BrowserBack") is the back key; arrows,
// space and Enter map to their keys; anything else is not ours.
std::optional<engine::Key> KeyFromDomKey(const std::string& domKey);

// A point in CSS pixels from the canvas's top-left corner, on a canvas shown
// cssWidth x cssHeight CSS pixels and drawn screenWidth x screenHeight device
// pixels, as engine pixels from the lower-left corner. The browser reports
// whole CSS pixels, so the centre of the pixel is taken.
engine::Vec2 CanvasToEngine(double cssX, double cssY, double cssWidth, double cssHeight,
                            int screenWidth, int screenHeight);

// The drawing-buffer size for a canvas of cssWidth x cssHeight CSS pixels at
// the device pixel ratio; at least 1 x 1.
void DrawingBufferSize(double cssWidth, double cssHeight, double pixelRatio, int& width,
                       int& height);

}  // namespace platform
