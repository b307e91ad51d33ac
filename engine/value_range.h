#pragma once
// The closed range a number read from a scene file must lie in, shared by
// engine components and script fields. A value outside is either refused
// (skipped, the field keeps what it had) or clamped into the range, with a
// warning either way. The default range takes every number.
#include <limits>

namespace engine {

struct ValueRange {
    enum class Outside { Refuse, Clamp };
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    Outside outside = Outside::Refuse;
};

inline ValueRange Between(double min, double max,
                          ValueRange::Outside outside = ValueRange::Outside::Refuse) {
    return ValueRange{min, max, outside};
}

inline ValueRange AtLeast(double min) {
    ValueRange r;
    r.min = min;
    return r;
}

}  // namespace engine
