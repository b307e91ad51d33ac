#include "engine/ui/text.h"

namespace engine {

Vec2 AlignmentFractions(TextAlignment alignment) {
    int i = static_cast<int>(alignment);
    if (i < 0 || i > 8) i = 0;
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
