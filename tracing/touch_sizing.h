#pragma once
// Physical sizes on the tracing screen: a small child's fingertip touches 8 to
// 10 mm wide, so the drawn stroke, the start target and the tolerance band
// have floors in millimetres, whatever the screen's pixel count.
#include "engine/math.h"

class Shape;

namespace touch {

inline constexpr float kMinStrokeMm = 5;         // drawn stroke width
inline constexpr float kMinStartDiameterMm = 9;  // start target, across
inline constexpr float kMinBandMm = 6;           // tolerance band, either side of the line
inline constexpr float kMinArrowMm = 4;          // a direction arrow, across

// World units per shape unit for the shape under a parent of scale 1 (its
// template's own root scale).
float ShapeUnit(const Shape& shape);

// The parent scale that fits the shape's drawn and touched bounds into `box`
// (world units), raised where needed so its stroke is kMinStrokeMm wide.
float ParentScaleFor(const Shape& shape, engine::Vec2 box, float worldPerMm);

// The world position for the parent that centres the shape's bounds on `centre`.
engine::Vec2 ParentPositionFor(const Shape& shape, engine::Vec2 centre, float parentScale);

// Widens the start and band colliders of every stroke to their floors (never
// below the shape's own radii) and grows its direction arrows to theirs (never
// below their template size); the press rule is untouched: only the marked
// stroke's start collider is switched on.
void ApplyTouchFloors(Shape& shape, float worldPerMm);

}  // namespace touch
