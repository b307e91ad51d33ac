#pragma once
// The arithmetic of the three stroke fills and of the praise rotation, free of
// scene objects so each rule can be checked on its own numbers.
#include <optional>

#include "engine/math.h"

namespace fill {

// +1 for a clockwise fill, -1 otherwise.
float ClockWiseSign(bool fillClockwise);

// The radial offset of a full-circle fill origin (0 bottom, 1 right, 2 top, 3 left).
float AngleOffsetForOrigin(int fillOrigin, float clockWiseSign);

// The swept angle in degrees, 0..360, of a pointer at direction from the
// centre: 0 straight below for a clockwise fill from the bottom, 90 to the left.
float RadialAngle(engine::Vec2 direction, float clockWiseSign, float angleOffset);

// One frame of the quarter-turn limit: blocked when angle lies outside
// 0..targetQuarter (the limit is then unchanged); otherwise the new limit.
struct QuarterStep {
    bool blocked = false;
    float targetQuarter = 90;
};
QuarterStep StepQuarter(float angle, float targetQuarter);

// The two ends of a straight stroke centred at centre: the extent follows the
// z rotation minus offset, along the height (vertical) or the width.
struct StrokeEnds {
    engine::Vec3 start;
    engine::Vec3 end;
};
StrokeEnds LinearEnds(engine::Vec3 centre, float zDegrees, float offset, bool vertical,
                      engine::Vec2 size, bool flip);

// The point clamped into the box spanned by the two ends.
engine::Vec2 ClampIntoBox(engine::Vec2 point, const StrokeEnds& ends);

// Distance of the clamped point from the start over the stroke's length;
// nothing when the two ends coincide.
std::optional<float> LinearAmount(engine::Vec2 clamped, const StrokeEnds& ends);

// The praise sounds, in the order a fresh counter plays them.
// The praise sounds in the order they rotate; a praise is also the index of
// its clip in the controller's praise family.
enum class Praise { None = -1, Perf, Great, GoodWork, FunTa, Amay, Work };
inline constexpr int kPraiseCount = 6;

// Advances the counter and names the praise due for it.
Praise NextPraise(int& soundEffect);

}  // namespace fill
