/*
 * Stores an image's fill amount clamped to 0..1, so 1.7 becomes 1.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0 : std::min(1.0f, std::max(0.0f, amount));
}

}  // namespace engine
