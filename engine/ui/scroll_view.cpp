/*
 * Moves a content object by pointer drags, inertia and edge springs, and keeps it within its
 * viewport as the movement type asks. StepScrollViewList hands a new press to the nearest enabled
 * view at or above the hit object, then steps the views, so Step sees that press in the same
 * frame. Step turns the press into a drag once it passes the threshold; with no drag running, it
 * springs or glides the content. Both paths ask EdgeOffset how far a position lies from the edges,
 * measured in the content parent's space. state_ carries the press and drag start between frames,
 * and velocity passes from the drag to the glide.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/guard.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_passes.h"
#include "engine/ui/ui_query.h"
#include "engine/world.h"

namespace engine {
namespace {

// How far past an edge a drag pulls the content: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of overStretch and stays below viewSize: in a view of 100, a
    // stretch of 50 gives about 21.6 and one of 100 about 35.5.
    float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial, so decay stays between 0 and 1 even on a long frame.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: settle on the target
        out = target;
        velocity = 0;
    }
    return out;
}

// The amount to move content (min..max on one axis) to bring its edges to the view's.
float EdgeOffset1(float cmin, float cmax, float vmin, float vmax, float pivot) {
    // With a view of 0..100, content at 0..40 and pivot 0.5, extra is 60, the content counts as
    // -30..70, and the result of 30 centres it at 30..70.
    float extra = (vmax - vmin) - (cmax - cmin);
    if (extra > 0) {  // smaller content is held as if it filled the view around its pivot
        cmin -= extra * pivot;
        cmax += extra * (1 - pivot);
    }
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0;
}

// Takes the box around the four mapped corners, because a rotation or mirroring can make a
// different corner the lowest.
Rect BoundsThrough(const Mat4& m, Rect r) {
    Vec3 a = m.TransformPoint({r.x, r.y, 0}), b = m.TransformPoint({r.x + r.width, r.y, 0});
    Vec3 c = m.TransformPoint({r.x, r.y + r.height, 0});
    Vec3 d = m.TransformPoint({r.x + r.width, r.y + r.height, 0});
    float minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    float minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

GameObject* ViewportOf(const ScrollView& view) {
    GameObject* v = view.viewport.TryGet();
    return v ? v : view.Owner();
}

// Refs and bindings are remapped one by one, so a new Ref field has to be added here too. The code
// listeners are left as they are.
void ScrollView::RemapRefs(const RefRemap& remap) {
    remap.Apply(content);
    remap.Apply(viewport);
    RemapBindings(onBeginDrag, remap);
    RemapBindings(onEndDrag, remap);
}

void ScrollView::AddBeginDragListener(std::function<void()> listener) {
    if (listener) listeners_.value.begin.push_back(std::move(listener));
}

void ScrollView::AddEndDragListener(std::function<void()> listener) {
    if (listener) listeners_.value.end.push_back(std::move(listener));
}

Vec2 ScrollView::ContentPosition() const {
    GameObject* c = content.TryGet();
    return c && c->TryRect() ? c->TryRect()->anchoredPosition : Vec2{};
}

void ScrollView::SetContentPosition(Vec2 position) {
    if (GameObject* c = content.TryGet()) SetAnchoredPosition(*c, position);
}

// On false neither output is written, so callers must test the result before reading them.
bool ScrollView::ViewBounds(Rect& view, Rect& contentRect) const {
    GameObject* c = content.TryGet();
    GameObject* vp = ViewportOf(*this);
    if (!c || !c->TryRect() || !vp) return false;
    GameObject* parent = c->parent();
    contentRect = RectInParent(*c);
    // Goes from viewport space to world, then into the content parent's space; without a parent,
    // world space already is that space.
    Mat4 toParent = parent ? parent->WorldToLocal() * vp->LocalToWorld() : vp->LocalToWorld();
    view = BoundsThrough(toParent, OwnLocalRect(*vp));
    return true;
}

Vec2 ScrollView::EdgeOffset(Vec2 position) const {
    Rect view, cr;
    if (movementType == ScrollMovement::Unrestricted || !ViewBounds(view, cr)) return {};
    // The content is not moved to try a position: its present rectangle is shifted by the
    // difference instead. That lets Step test a target before setting it.
    Vec2 shift = position - ContentPosition();
    const RectData& rd = *content.TryGet()->TryRect();
    Vec2 offset{EdgeOffset1(cr.x + shift.x, cr.x + cr.width + shift.x, view.x, view.x + view.width,
                            rd.pivot.x),
                EdgeOffset1(cr.y + shift.y, cr.y + cr.height + shift.y, view.y,
                            view.y + view.height, rd.pivot.y)};
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
    Rect view, cr;
    if (!ViewBounds(view, cr)) return {};
    // Content 300 wide at x -50 in a view of 0..100 gives 50 / 200 = 0.25. The value is not
    // clamped, so content pulled past an edge reads below 0 or above 1.
    auto axis = [](float cmin, float csize, float vmin, float vsize) {
        return csize > vsize ? (vmin - cmin) / (csize - vsize) : 0.0f;
    };
    return {axis(cr.x, cr.width, view.x, view.width), axis(cr.y, cr.height, view.y, view.height)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
    Rect view, cr;
    if (!ViewBounds(view, cr)) return;
    Vec2 p = ContentPosition();
    // The reverse of NormalizedPosition: 0.25 with 200 of excess width puts the content's left
    // edge 50 left of the view's. An axis where the content fits keeps its position.
    if (cr.width > view.width) p.x += (view.x - n.x * (cr.width - view.width)) - cr.x;
    if (cr.height > view.height) p.y += (view.y - n.y * (cr.height - view.height)) - cr.y;
    SetContentPosition(p);
}

void ScrollView::Fire(const std::vector<std::function<void()>>& code,
                      const std::vector<Binding>& bound, const char* what) {
    // Runs over copies, since a listener may add another and reallocate the list being walked; the
    // added one first runs at the next event.
    auto calls = code;
    auto bindings = bound;
    for (const auto& f : calls) RunGuarded("ScrollView", Owner(), what, f);
    for (const Binding& b : bindings) RunGuarded("ScrollView", Owner(), what, [&b] { Invoke(b); });
}

void ScrollView::PointerPressed(Vec2 screen) {
    State& s = state_.value;
    // A drag still running is ended first, so its onEndDrag runs before another onBeginDrag can.
    if (s.dragging) EndDrag();
    s.pressed = true;
    s.pressScreen = screen;
    velocity = {};  // a touch stops a fling
}

void ScrollView::BeginDrag(World&, Vec2 pointerLocal) {
    State& s = state_.value;
    s.dragging = true;
    s.dragStartPointer = pointerLocal;
    s.dragStartContent = ContentPosition();
    // Dragging a list does not click what the drag started on.
    for (Button* b : Owner()->GetComponentsInChildren<Button>(true)) b->SetPressed(false);
    Fire(listeners_.value.begin, onBeginDrag, "onBeginDrag");
}

void ScrollView::EndDrag() {
    // Cleared before the listeners run, so they see IsDragging() false and a CancelDrag from one
    // of them does not end the drag twice.
    state_.value.dragging = false;
    Fire(listeners_.value.end, onEndDrag, "onEndDrag");
}

void ScrollView::CancelDrag() {
    State& s = state_.value;
    s.pressed = false;
    if (s.dragging) EndDrag();
}

void ScrollView::Step(World& world, float dt) {
    State& s = state_.value;
    const Input& input = world.input();
    GameObject* c = content.TryGet();
    // Either sign ends the press, so a view that did not see the up event still lets go once the
    // pointer is no longer held.
    bool released = s.pressed && (input.PointerWentUp() || !input.PointerHeld());
    if (s.pressed && c) {
        GameObject* parent = c->parent();
        Vec3 w = ScreenToUiWorld(world, FindCanvas(*Owner()), input.PointerPosition());
        // Dragging is measured in the content parent's space, which keeps the content under the
        // pointer on a scaled canvas; only the threshold uses screen pixels.
        Vec3 local = parent ? parent->InverseTransformPoint(w) : w;
        Vec2 pointerLocal{local.x, local.y};
        Vec2 moved = input.PointerPosition() - s.pressScreen;
        // The drag starts from the pointer's place now, not from the press, so the content does
        // not jump by the threshold distance.
        if (!s.dragging && moved.Length() >= dragThreshold) BeginDrag(world, pointerLocal);
        // Tested again because an onBeginDrag listener may have cancelled the drag or removed the
        // content.
        if (s.dragging && content.TryGet()) {
            Vec2 before = ContentPosition();
            // Worked out from the drag's start rather than the last frame, so the rubber pull is
            // not applied on top of itself.
            Vec2 target = s.dragStartContent + (pointerLocal - s.dragStartPointer);
            if (!horizontal) target.x = before.x;
            if (!vertical) target.y = before.y;
            Vec2 offset = EdgeOffset(target);
            if (movementType == ScrollMovement::Clamped) {
                target = target + offset;
            } else if (movementType == ScrollMovement::Elastic) {
                Rect view, cr;
                ViewBounds(view, cr);
                // Adding offset lands on the edge; subtracting the rubber part leaves the content
                // a shorter way past it. In a view of 100, an offset of -50 leaves it about 21.6
                // beyond.
                if (offset.x != 0)
                    target.x = target.x + offset.x - RubberDelta(offset.x, view.width);
                if (offset.y != 0)
                    target.y = target.y + offset.y - RubberDelta(offset.y, view.height);
            }
            SetContentPosition(target);
            if (dt > 0) {
                Vec2 frameVelocity = (target - before) * (1 / dt);
                // At dt 0.02 the new speed counts for a fifth; from dt 0.1 up it replaces the old
                // one.
                float blend = std::min(1.0f, dt * 10);
                velocity = velocity + (frameVelocity - velocity) * blend;
            }
        }
    }
    // The release frame has still moved the content above; gliding or springing back begins with
    // the next Step.
    if (released) {
        s.pressed = false;
        if (s.dragging) EndDrag();
        return;
    }
    // A press that is not yet a drag passes this test, so stretched content goes on springing back
    // under a resting pointer.
    if (s.dragging || !content.TryGet() || !(dt > 0)) return;

    Vec2 pos = ContentPosition();
    Vec2 offset = EdgeOffset(pos);
    float* p[2] = {&pos.x, &pos.y};
    float* v[2] = {&velocity.x, &velocity.y};
    float* o[2] = {&offset.x, &offset.y};
    bool axisOn[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        // A disabled axis stands still. Past an elastic edge the spring takes over, even with
        // inertia off. Otherwise the speed is scaled by a power of dt, which makes the glide's
        // slowing independent of frame rate: two steps of 0.5 s at 0.135 each keep about 0.367,
        // together 0.135.
        if (!axisOn[a]) {
            *v[a] = 0;
        } else if (movementType == ScrollMovement::Elastic && *o[a] != 0) {
            *p[a] = SmoothDamp(*p[a], *p[a] + *o[a], *v[a], elasticity, dt);
            if (std::fabs(*v[a]) < 1) *v[a] = 0;
        } else if (inertia) {
            *v[a] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::fabs(*v[a]) < 1) *v[a] = 0;
            *p[a] += *v[a] * dt;
        } else {
            *v[a] = 0;
        }
    }
    // A glide may have carried pos past an edge: put it back and stop only the axis that hit.
    if (movementType == ScrollMovement::Clamped) {
        Vec2 back = EdgeOffset(pos);
        pos = pos + back;
        if (back.x != 0) velocity.x = 0;
        if (back.y != 0) velocity.y = 0;
    }
    if (!(pos == ContentPosition())) SetContentPosition(pos);
}

void StepScrollViews(World& world, float dt) {
    // Collected first, so listeners run by Step do not change the world in the middle of the walk.
    std::vector<ScrollView*> views;
    world.ForEachObject([&views](GameObject& o) {
        ForEachUiComponent<ScrollView>(o, [&views](ScrollView& v) { views.push_back(&v); });
    });
    StepScrollViewList(world, views, dt);
}

void StepScrollViewList(World& world, const std::vector<ScrollView*>& views, float dt) {
    if (views.empty()) return;
    const Input& input = world.input();
    if (input.PointerWentDown()) {
        GameObject* hit = RaycastUi(world, input.PointerPosition());
        // Of nested views the innermost enabled one takes the press; a disabled one lets it
        // through to the view around it.
        for (GameObject* o = hit; o; o = o->parent())
            if (auto* v = FindUiComponent<ScrollView>(*o); v && v->enabled) {
                v->PointerPressed(input.PointerPosition());
                break;
            }
    }
    for (ScrollView* v : views) {
        // A view switched off in mid-drag still gets its onEndDrag; for an idle view CancelDrag
        // changes nothing.
        if (!v->enabled || !v->Owner()->activeInHierarchy()) {
            v->CancelDrag();
            continue;
        }
        v->Step(world, dt);
    }
}

}  // namespace engine
