/*
 * Accumulates the length of a traced path and the part of it in the band; Add measures from the
 * sample that Begin or the previous Add left.
 */
#include "tracing_base/trace_accuracy.h"

#include <algorithm>
#include <cmath>

void TraceAccuracy::Begin(engine::Vec2 at, bool inside) {
    last_ = Sample{at, inside};
}

void TraceAccuracy::Add(engine::Vec2 at, bool inside) {
    if (!last_) return;
    const engine::Vec2 d = at - last_->at;
    const float length = std::hypot(d.x, d.y);
    total_ += length;
    // The two flags sum to 0, 1 or 2: a move of 10 with one end inside adds 5.
    inside_ += length * (static_cast<float>(last_->inside) + static_cast<float>(inside)) / 2;
    last_ = Sample{at, inside};
}

void TraceAccuracy::Clear() {
    last_.reset();
    inside_ = 0;
    total_ = 0;
}

int TraceAccuracy::Percent() const {
    // Written as a negation so that a NaN total also gives 100.
    if (!(total_ > 0)) return 100;
    return std::clamp(static_cast<int>(std::lround(100 * inside_ / total_)), 0, 100);
}

std::string AccuracyText(int percent) {
    return std::to_string(percent) + "%";
}
