/*
 * Turns the world's screen size into canvas units and places objects in them. KeyOf takes raw
 * pixels and dpi, so two keys can be compared without a canvas.
 */
#include "tracing_base/screen_layout.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/world.h"

namespace screen {

CanvasSpace Measure(const engine::Canvas& canvas, const engine::World& world) {
    CanvasSpace space;
    space.scale = canvas.ComputeScaleFactor(world.ScreenWidth(), world.ScreenHeight());
    // At a scale of 2, a screen 1080 pixels wide is 540 units wide.
    space.width = static_cast<float>(world.ScreenWidth()) / space.scale;
    space.height = static_cast<float>(world.ScreenHeight()) / space.scale;
    return space;
}

void PlaceCentre(engine::GameObject& object, engine::Vec2 centre) {
    engine::RectData& r = object.rect();
    // Anchored at the parent's lower-left corner with the pivot in the middle,
    // anchoredPosition is the centre itself.
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    engine::SetAnchoredPosition(object, centre);
}

void PlaceScaled(engine::GameObject& object, engine::Vec2 centre, float scale) {
    object.SetLocalScale({scale, scale, 1});
    PlaceCentre(object, centre);
}

float FitScale(engine::Vec2 size, engine::Vec2 room) {
    // A size without area has nothing to fit, and a zero side would divide by zero below.
    if (size.x <= 0 || size.y <= 0) return 1;
    // 200 by 100 into 100 by 100 gives min(0.5, 1) = 0.5. In a very small room the floor of 0.05
    // wins over fitting.
    return std::clamp(std::min(room.x / size.x, room.y / size.y), 0.05f, 1.0f);
}

ScreenKey KeyOf(const engine::World& world) {
    return {world.ScreenWidth(), world.ScreenHeight(), world.ScreenDpi()};
}

}  // namespace screen
