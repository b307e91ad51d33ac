/*
 * Works out the screen pixels per UI unit for a canvas and finds the canvas an object belongs to.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/ui/ui_query.h"

namespace engine {

float Canvas::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (!IsOverlay()) return 1;
    float s = 1;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screenWidth > 0 &&
               screenHeight > 0) {
        // Blending logarithms multiplies the ratios: 1600x600 against 800x600 gives 1 and 0, so a
        // match of 0.5 yields 2^0.5, about 1.41.
        float logW = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
        float logH = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
        float m = std::isnan(matchWidthOrHeight)
                      ? 0
                      : std::fmin(1.0f, std::fmax(0.0f, matchWidthOrHeight));
        s = std::exp2(logW + (logH - logW) * m);
    }
    // A zero or broken factor would divide the screen into nothing.
    return std::isfinite(s) && s > 1e-4f ? s : 1;
}

Canvas* FindCanvas(const GameObject& object) {
    Canvas* found = nullptr;
    // Goes on to the root after a hit, so the outermost canvas overwrites nested ones.
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = FindUiComponent<Canvas>(*o)) found = c;
    return found;
}

}  // namespace engine
