/*
 * Creates, removes and orders overlay roots, and routes a frame's input to them. OverlaysInOrder
 * rebuilds its list from the world's roots on each call, so there is no registry to keep in step.
 * RouteOverlayInput chooses the canvases that take the frame, dispatches the pointer, then hands
 * keys to the topmost modal overlay, and blocks the input last.
 */
#include "engine/ui/overlay.h"

#include <algorithm>
#include <set>

#include "engine/guard.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/world.h"

namespace engine {
namespace {

constexpr Vec2 kOverlayDesignSize{1280, 720};

// Numbers start at 1 and are shared by all worlds, so a later overlay sorts above an earlier one.
unsigned long long NextStackOrder() {
    static unsigned long long next = 0;
    return ++next;
}

bool IsUp(const GameObject& root) {
    const Canvas* c = root.GetComponent<Canvas>();
    return c && c->enabled && root.activeInHierarchy();
}

// The canvases of the overlays from index first to the top.
std::vector<Canvas*> CanvasesFrom(const std::vector<Overlay*>& overlays, size_t first) {
    std::vector<Canvas*> out;
    for (size_t i = first; i < overlays.size(); ++i) out.push_back(&overlays[i]->canvas());
    return out;
}

}  // namespace

// The owner must hold a Canvas; overlays from OverlaysInOrder do, since IsUp demands one.
Canvas& Overlay::canvas() const {
    return *Owner()->GetComponent<Canvas>();
}

GameObject& AddOverlay(World& world, const std::string& name, OverlayMode mode) {
    GameObject& root = world.CreateObject(name);
    world.KeepAlive(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = kOverlayDesignSize;
    canvas.matchWidthOrHeight = 0.5f;
    Overlay& overlay = root.AddComponent<Overlay>();
    overlay.mode = mode;
    overlay.stackOrder_ = NextStackOrder();
    return root;
}

void RemoveOverlay(GameObject& overlayRoot) {
    // Destroy takes effect at the end of the frame, so switching the root off first is what makes
    // IsUp fail at once.
    overlayRoot.SetActive(false);
    overlayRoot.world().Destroy(overlayRoot);
}

std::vector<Overlay*> OverlaysInOrder(const World& world) {
    std::vector<Overlay*> out;
    for (GameObject* root : world.Roots()) {
        if (Overlay* o = root->GetComponent<Overlay>(); o && IsUp(*root)) out.push_back(o);
    }
    std::stable_sort(out.begin(), out.end(), [](const Overlay* a, const Overlay* b) {
        return a->StackOrder() < b->StackOrder();
    });
    return out;
}

Overlay* TopModalOverlay(const World& world) {
    std::vector<Overlay*> overlays = OverlaysInOrder(world);
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        if ((*it)->IsModal()) return *it;
    return nullptr;
}

void RouteOverlayInput(World& world) {
    Input& input = world.input();
    std::vector<Overlay*> overlays = OverlaysInOrder(world);
    if (overlays.empty()) return;

    size_t first = overlays.size();  // overlays from here up take the input
    Overlay* modal = nullptr;
    // Searches from the top down: with non-modal A, modal B and non-modal C, first is 1, so B and
    // C take the pointer and A gets nothing.
    for (size_t i = overlays.size(); i-- > 0;) {
        if (overlays[i]->IsModal()) {
            modal = overlays[i];
            first = i;
            break;
        }
    }
    if (!modal) {
        // Non-modal overlays: a press on one of their hit targets, and the
        // input until that press ends.
        bool holding = false;
        for (Overlay* o : overlays) holding = holding || o->holdsPointer_;
        // A press already held keeps the input even when the pointer has left the overlay, so no
        // new raycast is made for it.
        if (!holding && input.PointerWentDown()) {
            const std::vector<Canvas*> canvases = CanvasesFrom(overlays, 0);
            if (GameObject* hit = RaycastCanvases(world, canvases, input.PointerPosition())) {
                // The hit may be deep in a tree; walking up its parents finds the overlay root it
                // belongs to.
                for (Overlay* o : overlays)
                    for (GameObject* p = hit; p; p = p->parent())
                        if (p == o->Owner()) o->holdsPointer_ = true;
                holding = true;
            }
        }
        if (!holding) return;
        first = 0;
    }

    // Copies: a click may remove overlays or add new ones.
    const std::vector<Canvas*> canvases = CanvasesFrom(overlays, first);
    const bool released = input.PointerWentUp();
    DispatchPointerTo(world, canvases);
    // A click above may have removed modal, but its object lasts until the end of the frame.
    if (modal && modal->onKey) {
        auto onKey = modal->onKey;
        const std::set<Key> keys = input.KeysPressed();
        for (Key k : keys) RunGuarded("Overlay", modal->Owner(), "onKey", [&] { onKey(k); });
    }
    // The list is fetched again, because clicks and keys may have added or removed overlays since
    // the first one.
    if (released)
        for (Overlay* o : OverlaysInOrder(world)) o->holdsPointer_ = false;
    input.BlockForFrame();
}

}  // namespace engine
