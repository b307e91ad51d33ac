/*
 * Finds the UI object under the pointer and turns pointer down and up into button clicks. Canvases
 * are sorted bottom first and raycast from the back of that list, each tree being searched
 * children first, so the first hit is the topmost. A click spans two events: down marks one button
 * as pressed, up compares that mark with the button now under the pointer. The mark is kept in the
 * buttons themselves between frames. The world-wide and the canvas-limited entry points share the
 * same dispatch and differ in the buttons and the raycast they hand to it.
 */
#include "engine/ui/pointer.h"

#include <algorithm>
#include <functional>

#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/world.h"

namespace engine {
namespace {

bool IsHitTarget(const GameObject& o) {
    if (!o.TryRect()) return false;
    for (const auto& c : o.components()) {
        // A Button counts whether or not it is interactable, so a button that is switched off
        // still blocks what lies behind it.
        if (IsExactly<Button>(*c)) return true;
        if (IsExactly<ScrollView>(*c) && static_cast<const ScrollView&>(*c).enabled) return true;
        if (IsExactly<Image>(*c)) {
            const auto& i = static_cast<const Image&>(*c);
            if (i.enabled && i.raycastTarget) return true;
        }
        if (IsExactly<Text>(*c)) {
            const auto& t = static_cast<const Text&>(*c);
            if (t.enabled && t.raycastTarget) return true;
        }
    }
    return false;
}

// Topmost first: children before their parent, later siblings before earlier.
GameObject* HitIn(GameObject& o, Vec2 p) {
    if (!o.activeSelf()) return nullptr;
    const RectData* rd = o.TryRect();
    // A point outside a clipping object skips all its children, even those whose own rectangles
    // contain it. Without clipping, children that stick out of their parent can still be hit.
    bool clipped = rd && !rd->worldRect.Contains(p) && ClipsChildren(o);
    if (!clipped) {
        const auto& children = o.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = HitIn(**it, p)) return hit;
    }
    if (rd && rd->worldRect.Contains(p) && IsHitTarget(o)) return &o;
    return nullptr;
}

// Descent ends at the first canvas on each branch, so nested canvases are not listed separately;
// HitIn reaches their objects through the outer one. A disabled canvas ends the descent too, which
// hides everything below it.
void CollectCanvases(GameObject& o, std::vector<Canvas*>& out) {
    if (auto* c = FindUiComponent<Canvas>(o)) {
        if (c->enabled && o.activeInHierarchy()) out.push_back(c);
        return;
    }
    for (GameObject* child : o.children()) CollectCanvases(*child, out);
}

std::vector<Button*> AllButtons(World& world) {
    std::vector<Button*> out;
    world.ForEachObject([&out](GameObject& o) {
        ForEachUiComponent<Button>(o, [&out](Button& b) { out.push_back(&b); });
    });
    return out;
}

void CollectButtons(GameObject& o, std::vector<Button*>& out) {
    ForEachUiComponent<Button>(o, [&out](Button& b) { out.push_back(&b); });
    for (GameObject* child : o.children()) CollectButtons(*child, out);
}

// Presses and clicks of this frame's pointer among the buttons, aimed by raycast.
void Dispatch(const Input& input, const std::vector<Button*>& buttons,
              const std::function<GameObject*(Vec2)>& raycast) {
    // Resolves the hit to the nearest button at or above it. An object without such a button gives
    // null, which is how a picture lying on top blocks the button underneath.
    auto under = [&]() -> Button* {
        GameObject* hit = raycast(input.PointerPosition());
        return hit ? FindInParents<Button>(hit) : nullptr;
    };
    if (input.PointerWentDown()) {
        Button* target = under();
        // Sets the mark on every button, not just the target, so a press left over from earlier is
        // cleared.
        for (Button* b : buttons)
            b->SetPressed(b == target && b->interactable && b->Owner()->activeInHierarchy());
    }
    // Handled after down, so a tap whose down and up arrive in the same frame still clicks.
    if (input.PointerWentUp()) {
        Button* target = under();
        Button* pressed = nullptr;
        for (Button* b : buttons) {
            if (b->IsPressed()) pressed = b;
            // All marks are cleared before the click, including when the pointer was released
            // elsewhere and nothing is clicked.
            b->SetPressed(false);
        }
        if (pressed && pressed == target && pressed->interactable &&
            pressed->Owner()->activeInHierarchy())
            pressed->Click();
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(World& world) {
    std::vector<Canvas*> canvases;
    for (GameObject* root : world.Roots()) CollectCanvases(*root, canvases);
    // Stable, so canvases that compare equal keep their hierarchy order and the later one is drawn
    // on top.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        const Overlay* oa = a->Owner()->GetComponent<Overlay>();
        const Overlay* ob = b->Owner()->GetComponent<Overlay>();
        // The overlay layer lies above every canvas of the scene, in stack order.
        if ((oa != nullptr) != (ob != nullptr)) return ob != nullptr;
        if (oa) return oa->StackOrder() < ob->StackOrder();
        // World-space canvases sort first whatever their sortOrder: a world-space canvas at 10
        // still lies below an overlay canvas at 0.
        if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
        return a->sortOrder < b->sortOrder;
    });
    return canvases;
}

Vec3 ScreenToUiWorld(const World& world, const Canvas* canvas, Vec2 screen) {
    if (!canvas || canvas->IsOverlay()) return {screen.x, screen.y, 0};
    if (const Camera* camera = world.MainCamera()) return camera->ScreenToWorld(screen);
    return {screen.x, screen.y, 0};
}

GameObject* RaycastUi(World& world, Vec2 screen) {
    return RaycastCanvases(world, CanvasesInDrawOrder(world), screen);
}

GameObject* RaycastCanvases(World& world, const std::vector<Canvas*>& canvases, Vec2 screen) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Converted anew for each canvas, since overlay rectangles are in pixels and world-space
        // ones in world units.
        Vec3 p = ScreenToUiWorld(world, *it, screen);
        if (GameObject* hit = HitIn(*(*it)->Owner(), {p.x, p.y})) return hit;
    }
    return nullptr;
}

void DispatchUiPointer(World& world) {
    const Input& input = world.input();
    // Leaves early on frames without a press or release, sparing the walk over the world for
    // buttons.
    if (!input.PointerWentDown() && !input.PointerWentUp()) return;
    Dispatch(input, AllButtons(world), [&world](Vec2 p) { return RaycastUi(world, p); });
}

void DispatchPointerTo(World& world, const std::vector<Canvas*>& canvases) {
    const Input& input = world.input();
    if (!input.PointerWentDown() && !input.PointerWentUp()) return;
    std::vector<Button*> buttons;
    // Buttons outside the given canvases are left alone, so their pressed marks are neither set
    // nor cleared here.
    for (Canvas* c : canvases) CollectButtons(*c->Owner(), buttons);
    Dispatch(input, buttons, [&](Vec2 p) { return RaycastCanvases(world, canvases, p); });
}

}  // namespace engine
