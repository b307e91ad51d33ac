#pragma once
// Scroll views: a content object moved inside a viewport by dragging, with
// inertia after release and an elastic (or clamped) edge.
//
// Positions and velocity are in the content's anchoredPosition units (the
// content parent's local space), per second for velocity. The pointer goes
// down inside the view (see engine/ui/pointer.h for hits); once it has moved
// dragThreshold screen pixels the drag begins (onBeginDrag runs, a button
// pressed under it is released unclicked) and the content follows the
// pointer on the enabled axes. While dragging, velocity is the frame's
// movement / dt blended into the previous velocity at a rate of 10 per
// second, so it follows the pointer's recent speed. After release, without
// an edge to return to, velocity decays as decelerationRate^t (0.135: to
// 13.5% in a second) and stops below 1 unit per second.
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/scene/binding.h"
#include "engine/ui/not_copied.h"

namespace engine {

class World;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollView final : public ComponentImpl<ScrollView> {
  public:
    std::string TypeName() const override { return "ScrollView"; }
    void RemapRefs(const RefRemap& remap) override;

    Ref<GameObject> content;   // the moved object (a child of the viewport)
    Ref<GameObject> viewport;  // the visible area; empty: this object
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back from beyond an edge
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float dragThreshold = 5;          // screen pixels before a press becomes a drag
    bool enabled = true;
    Vec2 velocity{};                   // content units per second; settable
    std::vector<Binding> onBeginDrag;  // scene key "onBeginDrag"
    std::vector<Binding> onEndDrag;    // scene key "onEndDrag"

    // Code callbacks (not kept by copies), run before the bindings, guarded.
    void AddBeginDragListener(std::function<void()> listener);
    void AddEndDragListener(std::function<void()> listener);

    // The content's anchoredPosition; setting it keeps velocity.
    Vec2 ContentPosition() const;
    void SetContentPosition(Vec2 position);
    // Scroll position as 0..1 per axis (0: content's left / bottom edge at the
    // viewport's; 1: its right / top edge at the viewport's), from the last
    // layout; 0 on an axis where the content is no larger than the viewport.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 normalized);
    // Zeroes the velocity (a running drag goes on).
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return state_.value.dragging; }

    // --- driven by StepScrollViews ---
    // The pointer went down over this view at the screen position.
    void PointerPressed(Vec2 screen);
    // One frame: drag by the pointer while held, else inertia and the elastic edge.
    void Step(World& world, float dt);
    // Ends a drag (onEndDrag runs, keeping begin and end paired) or a pending
    // press; used when the view is switched off.
    void CancelDrag();

  private:
    struct State {
        bool pressed = false;  // the pointer went down over the view and is held
        bool dragging = false;
        Vec2 pressScreen{};
        Vec2 dragStartPointer{};  // in the content parent's local space
        Vec2 dragStartContent{};
        Vec2 lastPosition{};
        bool hasLastPosition = false;
    };
    struct Listeners {
        std::vector<std::function<void()>> begin, end;
    };
    void BeginDrag(World& world, Vec2 pointerLocal);
    void EndDrag();
    void Fire(const std::vector<std::function<void()>>& code, const std::vector<Binding>& bound,
              const char* what);
    // The viewport's rectangle in the content parent's space; false without a content.
    bool ViewBounds(Rect& view, Rect& contentRect) const;
    Vec2 EdgeOffset(Vec2 contentPosition) const;

    NotCopied<State> state_;
    NotCopied<Listeners> listeners_;
};

// The view's viewport object (its own object when none is set).
GameObject* ViewportOf(const ScrollView& view);
// Handles a new pointer press over scroll views and steps every active scroll
// view (drag, inertia, edges). Called from StepUi.
void StepScrollViews(World& world, float dt);

}  // namespace engine
