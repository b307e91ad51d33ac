#pragma once
// Pointer hits on UI. Objects are hit-tested topmost first, in the order they
// are drawn reversed: overlay canvases above world-space ones, then higher
// sortOrder above lower, then later canvases in hierarchy order above
// earlier; inside a canvas later siblings above earlier ones and children
// above their parent. Hit targets are active objects holding an enabled Image
// or Text with raycastTarget, or a Button or ScrollView; the hit goes to the nearest Button
// (ScrollView) at or above the hit object, so a label on a button clicks the
// button and a picture covering a button blocks it. RectMask2D objects and
// scroll view viewports clip hits to their rectangle.
// Hits use the world rects of the last layout: what was last on screen.
#include <vector>

#include "engine/math.h"

namespace engine {

class World;
class GameObject;
class Button;
class Canvas;

// Handles this frame's pointer down / up for buttons: a button that took the
// pointer down and is under it at pointer up is clicked, when interactable
// and active in the hierarchy. Called from StepUi.
void DispatchUiPointer(World& world);

// Presses and clicks of this frame's pointer as DispatchUiPointer, but only
// among the given canvases (draw order, bottom first) and their buttons.
void DispatchPointerTo(World& world, const std::vector<Canvas*>& canvases);

// The topmost hit target under a screen position (pixels, origin lower-left); null when none.
GameObject* RaycastUi(World& world, Vec2 screen);
// The same among the given canvases only (draw order, bottom first).
GameObject* RaycastCanvases(World& world, const std::vector<Canvas*>& canvases, Vec2 screen);
// The point a screen position stands for in the world space of the object's
// canvas: the screen position itself below an overlay canvas, else through
// the main camera (the screen position when there is none).
Vec3 ScreenToUiWorld(const World& world, const Canvas* canvas, Vec2 screen);
// The nearest component of type T at or above the object; null when none.
template <class T>
T* FindInParents(GameObject* object);

// Canvases of the world in draw order (bottom first): enabled, active,
// not templates; the overlay layer's canvases last, in stack order.
std::vector<Canvas*> CanvasesInDrawOrder(World& world);

}  // namespace engine

#include "engine/object.h"

namespace engine {
template <class T>
T* FindInParents(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
}  // namespace engine
