/*
 * Hands out the current wait and prepares the next.
 */
#include "ads/retry_pause.h"

#include <algorithm>

namespace ads {

float RetryPause::Next() {
    const float pause = next_;
    // Successive calls return 1, 2, 4, 8, 16, 32, 60, 60: the 64 is cut to the cap.
    next_ = std::min(next_ * 2, kLongest);
    return pause;
}

}  // namespace ads
