#pragma once
// Animation clips: plain data an Animator plays. A clip has curves that drive
// properties of the animated object or of objects below it (by relative path),
// and events that call operations on the animated object's scripts.
#include <string>
#include <vector>

#include "engine/value.h"

namespace engine {

enum class Interpolation { Linear, Constant };

struct Keyframe {
    float time = 0;
    float value = 0;
};

struct AnimationCurve {
    std::string path;      // object below the animated one ("A/B"); empty: the animated object
    std::string property;  // a name in AnimProperties ("localPosition.x", "active", ...)
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // in time order; equal times make a jump

    // The value at clip time t; the first and last values hold outside the keys.
    // Constant: the value of the last key at or before t. No keys: 0.
    float Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;  // called on every script of the animated object that has it
    Value argument;         // none, int, float, string or bool
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // in time order

    // State time is the time since the state started, times its speed; it keeps
    // growing past the length (a looping clip wraps, one that does not holds
    // its last pose).
    double SampleTime(double stateTime) const;
    // State time over length; 1 for a clip of no length.
    double NormalizedTime(double stateTime) const;
    // Appends the events met while state time went from `from` to `to`, in the
    // order they happen (each loop of a looping clip raises them again). The
    // window is (from, to], or [from, to] when includeFrom (a state's first
    // step, so events at 0 fire). A small tolerance keeps an event exactly on a
    // frame boundary in one window only. A step that spans more than
    // kMaxLoopsPerStep loops raises the events of the last ones only.
    void CollectEvents(double from, double to, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;

    static constexpr double kTimeTolerance = 1e-5;
    static constexpr long long kMaxLoopsPerStep = 64;
};

}  // namespace engine
