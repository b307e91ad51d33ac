#pragma once
// How closely a finger keeps to the strokes: the share of the traced path's
// length that lies inside the tolerance band of the stroke being traced.
// Each move between two pointer samples counts by its length, all of it when
// both ends are in the band, half when one is, none when neither is.
#include <optional>
#include <string>

#include "engine/math.h"

class TraceAccuracy {
  public:
    // Starts a new run of samples (a stroke made current); the path so far is kept.
    void Begin(engine::Vec2 at, bool inside);
    // The next pointer sample of the run; ignored when no run is open.
    void Add(engine::Vec2 at, bool inside);
    // Ends the run (the stroke is given up or done); the next Begin starts afresh.
    void End() { last_.reset(); }
    // Forgets everything (a new shape, or the same one traced again).
    void Clear();

    // Whole percent inside the band; 100 when nothing has been traced yet
    // (dots only, or no move), since the finger never left the band.
    int Percent() const;
    float insideLength() const { return inside_; }
    float totalLength() const { return total_; }

  private:
    struct Sample {
        engine::Vec2 at;
        bool inside = false;
    };
    std::optional<Sample> last_;
    float inside_ = 0;
    float total_ = 0;
};

// The text a percentage is shown with, e.g. "92%".
std::string AccuracyText(int percent);
