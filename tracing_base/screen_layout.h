#pragma once
// Placing UI by code for the screen at hand: the tracing screens lay
// themselves out for portrait and landscape, phones and tablets, in canvas
// units (screen pixels over the canvas's scale factor).
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Canvas;
class World;
}  // namespace engine

namespace screen {

// Size of the canvas in its own units for the world's current screen.
struct CanvasSpace {
    float scale = 1;  // screen pixels per canvas unit
    float width = 0, height = 0;
    bool Portrait() const { return height > width; }
};
CanvasSpace Measure(const engine::Canvas& canvas, const engine::World& world);

// Puts the object's centre at `centre` (canvas units from its parent's lower-
// left corner); its size and scale stay as set (animated pop-ups own theirs).
void PlaceCentre(engine::GameObject& object, engine::Vec2 centre);
// The same, and scales the object evenly.
void PlaceScaled(engine::GameObject& object, engine::Vec2 centre, float scale);

// Largest even scale, at most 1, that fits `size` into `room`.
float FitScale(engine::Vec2 size, engine::Vec2 room);

// What the screen was laid out for, to relayout only when it changes.
struct ScreenKey {
    int width = 0, height = 0;
    float dpi = 0;
    bool operator==(const ScreenKey&) const = default;
};
ScreenKey KeyOf(const engine::World& world);

}  // namespace screen
