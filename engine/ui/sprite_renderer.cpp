/*
 * Places a sprite's world-size rectangle so that its pivot falls on the local origin.
 */
#include "engine/ui/sprite_renderer.h"

namespace engine {

Rect SpriteRenderer::LocalBounds() const {
    if (!sprite) return {};
    Vec2 size = sprite->WorldSize();
    return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

}  // namespace engine
