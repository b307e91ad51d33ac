#pragma once
// Rectangle layout of UI objects (objects with RectData below a Canvas).
//
// Conventions, the same at every level:
// - An object's own local space has its pivot at the origin; its rectangle
//   there is {-pivot.x * w, -pivot.y * h, w, h}.
// - The anchors are fractions of the parent's rectangle; the anchor
//   reference point is the anchor corners blended by the pivot, and
//   anchoredPosition is the pivot's offset from it. So
//     size     = (anchorMax - anchorMin) * parentSize + sizeDelta
//     pivotPos = anchorRef + anchoredPosition     (in the parent's local space)
// - Transform.localPosition (x, y) is pivotPos: layout writes it, so world
//   positions of UI objects are screen pixels below an overlay canvas and
//   world units below a world-space canvas. z, rotation and scale are left
//   to the object.
// - RectData.rect is the rectangle in the parent's local space (for a canvas
//   root: in its own local space); RectData.worldRect is the axis-aligned
//   bounds of the rectangle's corners through the object's transform
//   (overlay: screen pixels; world space: world units).
// - A transform moved by code since the last layout wins: layout turns the
//   new localPosition into anchoredPosition. Otherwise anchoredPosition wins
//   and localPosition follows it (so scripts may set either).
// - Objects without RectData between a canvas and UI objects act as a
//   zero-size parent rectangle at their origin.
// Inactive objects are laid out too, so they are in place when switched on.
#include "engine/object.h"

namespace engine {

class World;

// Lays out every canvas of the world (also arranges grid layout groups on the
// way down, as each grid's own rectangle becomes known).
void LayoutUi(World& world);
// Lays out one object's subtree now, from its parent's current rectangle.
void LayoutSubtree(GameObject& object);

// The object's rectangle in its parent's local space, computed afresh from
// the RectData up the chain (no layout needed).
Rect RectInParent(const GameObject& object);
// The object's size, computed afresh like RectInParent.
Vec2 RectSize(const GameObject& object);
// Computes a rectangle from rectangle data and the parent's own local rectangle.
Rect ComputeRectInParent(const RectData& rect, Rect parentLocal);
// The anchor reference point of rectangle data inside the parent's local rectangle.
Vec2 AnchorReference(const RectData& rect, Rect parentLocal);
// The object's own local rectangle ({-pivot * size, size}); zero size without RectData.
Rect OwnLocalRect(const GameObject& object);

// Offsets of the lower-left / upper-right corners from the anchorMin / anchorMax corners.
Vec2 GetOffsetMin(const RectData& rect);
Vec2 GetOffsetMax(const RectData& rect);
// Sets sizeDelta and anchoredPosition so the corners sit at these offsets.
void SetOffsets(RectData& rect, Vec2 offsetMin, Vec2 offsetMax);

// Sets anchoredPosition and moves the transform to match at once (so a
// position read right after is current).
void SetAnchoredPosition(GameObject& object, Vec2 anchoredPosition);

}  // namespace engine
