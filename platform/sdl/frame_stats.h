#pragma once
// Frame-time counters for --stats: how long frames took and how many were
// dropped (took more than 1.5 times the target, so a display refresh was missed).
#include <string>

namespace platform {

class FrameStats {
  public:
    explicit FrameStats(double targetSeconds = 1.0 / 60.0) : target_(targetSeconds) {}

    // One frame's duration in seconds.
    void Record(double seconds);
    void Reset() { *this = FrameStats(target_); }

    double TargetSeconds() const { return target_; }
    // Frames longer than this count as dropped.
    double DropThreshold() const { return target_ * 1.5; }
    long long Frames() const { return frames_; }
    long long Dropped() const { return dropped_; }
    double MeanSeconds() const { return frames_ ? total_ / static_cast<double>(frames_) : 0; }
    double MaxSeconds() const { return max_; }
    double MinSeconds() const { return frames_ ? min_ : 0; }
    // "frames 600, mean 16.71 ms, min 15.90 ms, max 33.40 ms, dropped 3 (> 25.00 ms)".
    std::string Summary() const;

  private:
    double target_;
    long long frames_ = 0, dropped_ = 0;
    double total_ = 0, max_ = 0, min_ = 0;
};

}  // namespace platform
