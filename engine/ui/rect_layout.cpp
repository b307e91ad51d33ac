/*
 * Turns anchors, offsets and pivots into local positions, rectangles and world bounds. LayoutUi
 * walks from the world's roots to each topmost canvas, fixes that canvas's size and scale, then
 * lays out its tree from parent to child, since each rectangle depends on its parent's. The
 * canvas's layout memory holds the position last written for each object, which is how a transform
 * moved by code is told apart from one left alone. The query functions further down compute sizes
 * and rectangles from the RectData up the chain and do not touch that memory.
 */
#include "engine/ui/rect_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/ui_query.h"
#include "engine/world.h"

namespace engine {
namespace {

// A 200 by 100 rectangle with its pivot in the middle gives {-100, -50, 200, 100}.
Rect LocalRectOf(Vec2 size, Vec2 pivot) {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Bitwise, so a NaN written by code does not count as moved on every pass.
bool SameBits(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

// parent * the transform's local matrix.
Mat4 Compose(const Mat4& parent, const Transform& t) {
    const Vec3& e = t.localEulerAngles;
    if (e.x != 0 || e.y != 0 || e.z != 0)
        return parent * Mat4::Trs(t.localPosition, e, t.localScale);
    // Most UI objects are not rotated: scale the parent's axes and move its
    // origin, without the trigonometry and the full product.
    Mat4 m = parent;
    const float s[3] = {t.localScale.x, t.localScale.y, t.localScale.z};
    // Scaling on the right multiplies each of the parent's axis columns by one factor. The bottom
    // row stays as copied from the parent, and the last column is replaced below by the
    // transformed position.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) m.At(row, col) = parent.At(row, col) * s[col];
    Vec3 origin = parent.TransformPoint(t.localPosition);
    m.At(0, 3) = origin.x;
    m.At(1, 3) = origin.y;
    m.At(2, 3) = origin.z;
    return m;
}

Rect Bounds(const Mat4& m, Rect r) {
    // Without rotation or mirroring the corners keep their order, so scale and offset are enough.
    // A negative scale must take the long way, or width and height would come out negative.
    if (m.At(0, 1) == 0 && m.At(1, 0) == 0 && m.At(0, 0) > 0 && m.At(1, 1) > 0)
        return {m.At(0, 0) * r.x + m.At(0, 3), m.At(1, 1) * r.y + m.At(1, 3), m.At(0, 0) * r.width,
                m.At(1, 1) * r.height};
    const Vec3 corners[4] = {{r.x, r.y, 0},
                             {r.x + r.width, r.y, 0},
                             {r.x, r.y + r.height, 0},
                             {r.x + r.width, r.y + r.height, 0}};
    Vec3 p = m.TransformPoint(corners[0]);
    float minX = p.x, maxX = p.x, minY = p.y, maxY = p.y;
    for (int i = 1; i < 4; ++i) {
        p = m.TransformPoint(corners[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Sets canvas even when the result is false: a nested canvas is found here but is not the root of
// its tree, so callers must go by the return value.
bool IsCanvasRoot(const GameObject& o, Canvas*& canvas) {
    canvas = FindUiComponent<Canvas>(o);
    return canvas && FindCanvas(o) == canvas;
}

// The size a root canvas gives its tree.
Vec2 CanvasSize(const GameObject& o, const Canvas& c) {
    // A world-space canvas takes its size from its own sizeDelta; an overlay one from the screen,
    // so 1920 by 1080 at scale 2 gives 960 by 540 units.
    if (!c.IsOverlay()) return o.TryRect() ? o.TryRect()->sizeDelta : Vec2{};
    const World& w = o.world();
    float s = c.ComputeScaleFactor(w.ScreenWidth(), w.ScreenHeight());
    return {static_cast<float>(w.ScreenWidth()) / s, static_cast<float>(w.ScreenHeight()) / s};
}

// What one walk down a tree carries along: the canvas's memory and the number of objects with a
// rectangle it met, which Prune uses.
struct Pass {
    Canvas::LayoutMemory& memory;
    size_t visited = 0;
};

// Lays out one object and then its children. The order matters: the position is settled first, the
// world matrix is built from it, the grid arranges its cells, and only then are the children
// visited with this object's matrix and rectangle.
void LayoutNode(GameObject& o, const Mat4& parentWorld, Rect parentLocal, Pass& pass) {
    Transform& t = o.local();
    Rect own{};
    RectData* rd = o.HasRect() ? &o.rect() : nullptr;
    if (rd) {
        Vec2 ref = AnchorReference(*rd, parentLocal);
        Vec2 size{(rd->anchorMax.x - rd->anchorMin.x) * parentLocal.width + rd->sizeDelta.x,
                  (rd->anchorMax.y - rd->anchorMin.y) * parentLocal.height + rd->sizeDelta.y};
        bool fresh = false;
        Canvas::Synced& synced = pass.memory.synced.FindOrAdd(o.Id(), fresh);
        // An object met for the first time has no earlier position to compare with, so its
        // anchoredPosition wins.
        bool moved = !fresh && (!SameBits(t.localPosition.x, synced.local.x) ||
                                !SameBits(t.localPosition.y, synced.local.y));
        // With the anchor reference at 100 and 150 written last time, code that sets x to 180
        // changes anchoredPosition.x to 80. A NaN or infinite position is not taken over; the
        // lines below replace it from anchoredPosition.
        if (moved && std::isfinite(t.localPosition.x) && std::isfinite(t.localPosition.y))
            rd->anchoredPosition = {t.localPosition.x - ref.x, t.localPosition.y - ref.y};
        t.localPosition.x = ref.x + rd->anchoredPosition.x;
        t.localPosition.y = ref.y + rd->anchoredPosition.y;
        // Remembers exactly the value just written, after rounding, so the next pass sees a
        // difference only if something else changed the position.
        synced.local = {t.localPosition.x, t.localPosition.y};
        synced.pass = pass.memory.pass;
        ++pass.visited;
        rd->rect = {t.localPosition.x - rd->pivot.x * size.x,
                    t.localPosition.y - rd->pivot.y * size.y, size.x, size.y};
        own = LocalRectOf(size, rd->pivot);
    }
    Mat4 world = Compose(parentWorld, t);
    if (rd) rd->worldRect = Bounds(world, own);
    // Runs once this object's size is known and before the children are laid out, so they use what
    // the grid has set in this same pass.
    if (auto* grid = FindUiComponent<GridLayoutGroup>(o); grid && grid->enabled)
        grid->Arrange({own.width, own.height}, false);
    for (GameObject* child : o.children()) LayoutNode(*child, world, own, pass);
}

void Prune(Canvas::LayoutMemory& memory, size_t visited) {
    // Ids of destroyed objects are never reused, so old entries only cost memory.
    if (memory.synced.size() < 2 * visited + 256) return;
    memory.synced.KeepOnly(memory.pass);
}

// Gives the canvas its own rectangle and starts a pass over its children. An overlay canvas has
// its anchors, size, position, rotation and scale overwritten from the screen at each layout; a
// world-space one keeps its transform.
void LayoutCanvasRoot(GameObject& o, Canvas& c) {
    World& w = o.world();
    RectData& rd = o.rect();
    Mat4 world;
    Vec2 size = CanvasSize(o, c);
    if (c.IsOverlay()) {
        float s = c.ComputeScaleFactor(w.ScreenWidth(), w.ScreenHeight());
        c.currentScale = s;
        rd.anchorMin = rd.anchorMax = {0, 0};
        rd.sizeDelta = size;
        rd.anchoredPosition = {size.x * rd.pivot.x, size.y * rd.pivot.y};
        Transform& t = o.local();
        // In screen pixels, whereas anchoredPosition above is in canvas units: a 1920 pixel wide
        // screen at scale 2 with a centred pivot gives 960 here and 480 there. Only z is kept.
        t.localPosition = {static_cast<float>(w.ScreenWidth()) * rd.pivot.x,
                           static_cast<float>(w.ScreenHeight()) * rd.pivot.y, t.localPosition.z};
        t.localEulerAngles = {};
        t.localScale = {s, s, 1};
        // Read after the transform has been written, so it holds the new scale and position.
        world = o.LocalToWorld();
    } else {
        c.currentScale = 1;
        world = o.LocalToWorld();
    }
    rd.rect = LocalRectOf(size, rd.pivot);
    rd.worldRect = Bounds(world, rd.rect);
    Canvas::LayoutMemory& memory = c.layoutMemory.value;
    // Advanced before the children are visited, so the entries they stamp stand out from those of
    // earlier passes when pruning.
    ++memory.pass;
    Pass pass{memory};
    if (auto* grid = FindUiComponent<GridLayoutGroup>(o); grid && grid->enabled)
        grid->Arrange(size, false);
    for (GameObject* child : o.children()) LayoutNode(*child, world, rd.rect, pass);
    Prune(memory, pass.visited);
}

void Visit(GameObject& o) {
    if (auto* c = FindUiComponent<Canvas>(o)) {
        // The walk stops here: canvases nested below are laid out by LayoutNode as ordinary
        // objects.
        LayoutCanvasRoot(o, *c);
        return;
    }
    for (GameObject* child : o.children()) Visit(*child);
}

}  // namespace

void LayoutUi(World& world) {
    std::vector<GameObject*> roots = world.Roots();
    for (GameObject* root : roots) Visit(*root);
}

void LayoutSubtree(GameObject& object) {
    Canvas* canvas = nullptr;
    if (IsCanvasRoot(object, canvas)) {
        LayoutCanvasRoot(object, *canvas);
        return;
    }
    Canvas* owner = FindCanvas(object);
    Canvas::LayoutMemory scratch;
    // Uses the canvas's own memory so that moves by code are noticed here as well. Without a
    // canvas the empty scratch memory makes every object look new, and anchoredPosition wins. The
    // pass number is not advanced and nothing is pruned, because a partial walk would make the
    // rest of the canvas look stale.
    Pass pass{owner ? owner->layoutMemory.value : scratch};
    GameObject* parent = object.parent();
    Mat4 parentWorld = parent ? parent->LocalToWorld() : Mat4{};
    LayoutNode(object, parentWorld, parent ? OwnLocalRect(*parent) : Rect{}, pass);
}

Vec2 AnchorReference(const RectData& rd, Rect parentLocal) {
    float minX = parentLocal.x + rd.anchorMin.x * parentLocal.width;
    float maxX = parentLocal.x + rd.anchorMax.x * parentLocal.width;
    float minY = parentLocal.y + rd.anchorMin.y * parentLocal.height;
    float maxY = parentLocal.y + rd.anchorMax.y * parentLocal.height;
    // For a parent spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and a pivot of
    // 0.5 puts the reference at 0.
    return {minX + (maxX - minX) * rd.pivot.x, minY + (maxY - minY) * rd.pivot.y};
}

// Same arithmetic as LayoutNode, but it goes by anchoredPosition alone: a transform moved by code
// shows up here only after a layout has taken it over.
Rect ComputeRectInParent(const RectData& rd, Rect parentLocal) {
    Vec2 ref = AnchorReference(rd, parentLocal);
    Vec2 size{(rd.anchorMax.x - rd.anchorMin.x) * parentLocal.width + rd.sizeDelta.x,
              (rd.anchorMax.y - rd.anchorMin.y) * parentLocal.height + rd.sizeDelta.y};
    return {ref.x + rd.anchoredPosition.x - rd.pivot.x * size.x,
            ref.y + rd.anchoredPosition.y - rd.pivot.y * size.y, size.x, size.y};
}

Vec2 RectSize(const GameObject& o) {
    const RectData* rd = o.TryRect();
    if (!rd) return {};
    Canvas* canvas = nullptr;
    // The recursion ends at the canvas root, whose size is worked out afresh, or at an object
    // without RectData, which counts as zero size.
    if (IsCanvasRoot(o, canvas)) return CanvasSize(o, *canvas);
    Vec2 parentSize = o.parent() ? RectSize(*o.parent()) : Vec2{};
    return {(rd->anchorMax.x - rd->anchorMin.x) * parentSize.x + rd->sizeDelta.x,
            (rd->anchorMax.y - rd->anchorMin.y) * parentSize.y + rd->sizeDelta.y};
}

Rect OwnLocalRect(const GameObject& o) {
    const RectData* rd = o.TryRect();
    return rd ? LocalRectOf(RectSize(o), rd->pivot) : Rect{};
}

Rect RectInParent(const GameObject& o) {
    const RectData* rd = o.TryRect();
    if (!rd) return {};
    Canvas* canvas = nullptr;
    if (IsCanvasRoot(o, canvas)) return OwnLocalRect(o);
    return ComputeRectInParent(*rd, o.parent() ? OwnLocalRect(*o.parent()) : Rect{});
}

// With sizeDelta 100, anchoredPosition 20 and pivot 0.5 on one axis, the lower offset is -30 and
// the upper one 70.
Vec2 GetOffsetMin(const RectData& rd) {
    return {rd.anchoredPosition.x - rd.sizeDelta.x * rd.pivot.x,
            rd.anchoredPosition.y - rd.sizeDelta.y * rd.pivot.y};
}

Vec2 GetOffsetMax(const RectData& rd) {
    return {rd.anchoredPosition.x + rd.sizeDelta.x * (1 - rd.pivot.x),
            rd.anchoredPosition.y + rd.sizeDelta.y * (1 - rd.pivot.y)};
}

void SetOffsets(RectData& rd, Vec2 offsetMin, Vec2 offsetMax) {
    rd.sizeDelta = offsetMax - offsetMin;
    // Undoes the two getters for the pivot as it stands: offsets -30 and 70 with pivot 0.5 give
    // sizeDelta 100 and anchoredPosition 20. Changing the pivot afterwards moves the corners.
    rd.anchoredPosition = {offsetMin.x + rd.sizeDelta.x * rd.pivot.x,
                           offsetMin.y + rd.sizeDelta.y * rd.pivot.y};
}

void SetAnchoredPosition(GameObject& object, Vec2 anchoredPosition) {
    RectData& rd = object.rect();
    rd.anchoredPosition = anchoredPosition;
    Canvas* canvas = nullptr;
    // A canvas root has no parent rectangle to be placed in, so its transform is left to
    // LayoutCanvasRoot.
    if (IsCanvasRoot(object, canvas)) return;
    Vec2 ref = AnchorReference(rd, object.parent() ? OwnLocalRect(*object.parent()) : Rect{});
    // The next layout may see this as a move by code and derive anchoredPosition back from it,
    // which gives the same value, rounding aside, while the anchor reference is unchanged.
    object.local().localPosition.x = ref.x + anchoredPosition.x;
    object.local().localPosition.y = ref.y + anchoredPosition.y;
}

}  // namespace engine
