/*
 * Computes how far a round or straight stroke is traced, and rotates the praise sounds. The sign
 * and origin offset are inputs to the radial angle, and the quarter step tests an angle against a
 * moving limit. For a straight stroke the ends come first, since both the clamping and the amount
 * are measured against them. Nothing is stored here: the limit and the praise counter belong to
 * the caller.
 */
#include "tracing/fill_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fill {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

float ClockWiseSign(bool fillClockwise) {
    return fillClockwise ? 1.0f : -1.0f;
}

float AngleOffsetForOrigin(int fillOrigin, float clockWiseSign) {
    switch (fillOrigin) {
        case 1:
            return clockWiseSign * 90;
        case 2:
            return -180;
        case 3:
            return clockWiseSign * -90;
        default:
            return 0;
    }
}

float RadialAngle(engine::Vec2 direction, float clockWiseSign, float angleOffset) {
    float a = std::atan2(-clockWiseSign * direction.x, -direction.y) * kRadToDeg + angleOffset;
    // The offset takes the sum no lower than about -360, so adding one turn is enough: clockwise
    // from the bottom, a pointer to the right gives -90, then 270.
    if (a < 0) a += 360;
    return std::clamp(a, 0.0f, 360.0f);
}

QuarterStep StepQuarter(float angle, float targetQuarter) {
    if (angle < 0 || angle > targetQuarter) return {true, targetQuarter};
    // At 50 with a limit of 90 the limit moves to 180; from there 30 returns it to 90, while 60
    // leaves it at 180.
    if (angle >= targetQuarter * 0.5f)
        targetQuarter += 90;
    else if (angle < 45)
        targetQuarter = 90;
    return {false, std::clamp(targetQuarter, 90.0f, 360.0f)};
}

StrokeEnds LinearEnds(engine::Vec3 centre, float zDegrees, float offset, bool vertical,
                      engine::Vec2 size, bool flip) {
    const float theta = (zDegrees - offset) * kDegToRad;
    float a, b;
    if (vertical) {
        a = std::cos(theta) * size.y;
        b = std::sin(theta) * size.y;
    } else {
        a = std::sin(theta) * size.x;
        b = std::cos(theta) * size.x;
    }
    StrokeEnds ends{{centre.x - a / 2, centre.y - b / 2, centre.z},
                    {centre.x + a / 2, centre.y + b / 2, centre.z}};
    if (flip) std::swap(ends.start, ends.end);
    return ends;
}

engine::Vec2 ClampIntoBox(engine::Vec2 point, const StrokeEnds& ends) {
    const auto& s = ends.start;
    const auto& e = ends.end;
    return {std::clamp(point.x, std::min(s.x, e.x), std::max(s.x, e.x)),
            std::clamp(point.y, std::min(s.y, e.y), std::max(s.y, e.y))};
}

std::optional<float> LinearAmount(engine::Vec2 clamped, const StrokeEnds& ends) {
    const auto& s = ends.start;
    const auto& e = ends.end;
    const float length = std::sqrt((s.x - e.x) * (s.x - e.x) + (s.y - e.y) * (s.y - e.y));
    // The negated test also turns away a NaN length before the division below.
    if (!(length > 0)) return std::nullopt;
    const float dx = clamped.x - s.x;
    const float dy = clamped.y - s.y;
    return std::sqrt(dx * dx + dy * dy) / length;
}

Praise NextPraise(int& soundEffect) {
    const int old = soundEffect;
    // A counter set absurdly high in a scene stays silent instead of overflowing.
    if (soundEffect < std::numeric_limits<int>::max()) ++soundEffect;
    // A counter of 0 becomes 1 and gives Perf; 5 becomes 6, gives Work and returns to 0, so six
    // calls make a round.
    if (old == 0) return Praise::Perf;
    switch (soundEffect) {
        case 2:
            return Praise::Great;
        case 3:
            return Praise::GoodWork;
        case 4:
            return Praise::FunTa;
        case 5:
            return Praise::Amay;
        case 6:
            soundEffect = 0;
            return Praise::Work;
        default:
            return Praise::None;
    }
}

}  // namespace fill
