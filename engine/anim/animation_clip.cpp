/*
 * Samples curves, maps an animator state's time to clip time, and gathers the events that a time
 * step passes. Curve lookup relies on keys sorted by time.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    // First key strictly after t: at a jump (two keys at one time) the later one wins.
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float time, const Keyframe& k) { return time < k.time; });
    // Before the first key the curve holds that key's value; past the last it holds the last
    // one's.
    if (after == keys.begin()) return keys.front().value;
    const Keyframe& a = *(after - 1);
    if (after == keys.end() || interpolation == Interpolation::Constant) return a.value;
    const Keyframe& b = *after;
    // The search ensures a.time <= t < b.time, so the divisor is above zero. Keys (0, 10) and (2,
    // 20) at t = 0.5 give f = 0.25 and 12.5.
    const float f = (t - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

double AnimationClip::SampleTime(double stateTime) const {
    if (length <= 0) return 0;
    if (!loop) return std::min(stateTime, static_cast<double>(length));
    double t = std::fmod(stateTime, static_cast<double>(length));
    // fmod keeps the sign: with length 2, a time of -0.5 becomes 1.5.
    return t < 0 ? t + length : t;
}

double AnimationClip::NormalizedTime(double stateTime) const {
    return length > 0 ? stateTime / length : 1.0;
}

void AnimationClip::CollectEvents(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    // Written as a negation so that a NaN time also returns here.
    if (events.empty() || !(to >= from)) return;
    const double lo =
        includeFrom ? -std::numeric_limits<double>::infinity() : from + kTimeTolerance;
    // Both ends shift by the same tolerance, so when one step starts where the last ended, an
    // event on the boundary fires once.
    const double hi = to + kTimeTolerance;
    auto inWindow = [&](double t) { return t > lo && t <= hi; };
    if (!loop || length <= 0) {
        for (const AnimationEvent& e : events)
            if (inWindow(e.time)) out.push_back(&e);
        return;
    }
    const double len = length;
    if (hi / len > 1e15) return;  // no sane animation runs this long; keeps the loop count in range
    long long last = static_cast<long long>(std::floor(hi / len));
    long long first = includeFrom ? 0 : std::max(0LL, static_cast<long long>(std::floor(lo / len)));
    // After a very long step only the latest passes are kept.
    if (last - first >= kMaxLoopsPerStep) first = last - kMaxLoopsPerStep + 1;
    // With length 2 and a step from 3 to 5, passes 1 and 2 are tried: an event at 0.5 lands on 2.5
    // and 4.5, and only 4.5 is in the window.
    for (long long k = first; k <= last; ++k)
        for (const AnimationEvent& e : events)
            if (inWindow(static_cast<double>(k) * len + e.time)) out.push_back(&e);
}

}  // namespace engine
