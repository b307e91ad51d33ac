#pragma once
// The overlay layer: UI trees that lie above every canvas of the scene and
// get the frame's input before the scene does (a parental gate, a full-screen
// ad, a banner strip).
//
// An overlay is a root object holding a screen-overlay Canvas and an Overlay
// component; build its content below the root with the usual UI components
// (rectangles against the screen, images, texts, buttons). Overlays stack: a
// later one draws and takes pointers above an earlier one, and all of them
// draw after (above) every canvas of the scene. They survive scene loads
// until removed.
//
// Input, decided once per frame right after the input snapshot
// (RouteOverlayInput, called by World::Step):
// - While a modal overlay is up it takes every pointer event and key: the
//   buttons of it (and of overlays stacked above it) get the presses and
//   clicks, its onKey gets the keys, and nothing behind it sees any press,
//   release, hold, touch or key that frame.
// - A non-modal overlay takes only a press that lands on one of its hit
//   targets (an Image or Text with raycastTarget, or a Button), and then the
//   input until that press is released. Everything else reaches the scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"

namespace engine {

class World;
class Canvas;

enum class OverlayMode { Modal, NonModal };

class Overlay final : public ComponentImpl<Overlay> {
  public:
    std::string TypeName() const override { return "Overlay"; }

    OverlayMode mode = OverlayMode::Modal;
    // Keys while this is the topmost modal overlay (e.g. Back to cancel).
    std::function<void(Key)> onKey;

    bool IsModal() const { return mode == OverlayMode::Modal; }
    // Position in the stack: higher lies above.
    unsigned long long StackOrder() const { return stackOrder_; }
    // The overlay's canvas (on the same object).
    Canvas& canvas() const;

  private:
    friend GameObject& AddOverlay(World&, const std::string&, OverlayMode);
    friend void RouteOverlayInput(World&);
    unsigned long long stackOrder_ = 0;
    bool holdsPointer_ = false;  // a press taken by this overlay is not released yet
};

// Puts a new, empty overlay on top of the stack and returns its root object.
// Its canvas scales a 1280x720 design to the screen (matching width and
// height halfway); change the Canvas on the root for another scale.
GameObject& AddOverlay(World& world, const std::string& name,
                       OverlayMode mode = OverlayMode::Modal);
// Takes the overlay off the stack at once (not drawn, takes no input from now
// on) and destroys its tree at the end of the frame. Other objects are left alone.
void RemoveOverlay(GameObject& overlayRoot);
// The overlays that are up, bottom first.
std::vector<Overlay*> OverlaysInOrder(const World& world);
// The topmost modal overlay that is up; null when none.
Overlay* TopModalOverlay(const World& world);
// Hands this frame's pointer and keys to the overlays that take them (see
// above) and blocks them for everyone else. World::Step calls it.
void RouteOverlayInput(World& world);

}  // namespace engine
