/*
 * Folds each frame's duration into running figures, so no samples are stored and recording costs
 * the same however long the run.
 */
#include "platform/sdl/frame_stats.h"

#include <cstdio>

namespace platform {

void FrameStats::Record(double seconds) {
    // min_ starts at 0, which no positive duration would beat, so the first frame sets it.
    if (frames_ == 0 || seconds < min_) min_ = seconds;
    if (seconds > max_) max_ = seconds;
    total_ += seconds;
    ++frames_;
    if (seconds > DropThreshold()) ++dropped_;
}

std::string FrameStats::Summary() const {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames %lld, mean %.2f ms, min %.2f ms, max %.2f ms, dropped %lld (> %.2f ms)",
                  frames_, MeanSeconds() * 1e3, MinSeconds() * 1e3, max_ * 1e3, dropped_,
                  DropThreshold() * 1e3);
    return buf;
}

}  // namespace platform
