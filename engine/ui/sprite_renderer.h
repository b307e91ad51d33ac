#pragma once
// Sprites drawn in the world (outside canvases) at their object's transform.
#include <memory>

#include "engine/object.h"
#include "engine/ui/sprite.h"

namespace engine {

class SpriteRenderer final : public ComponentImpl<SpriteRenderer> {
  public:
    std::string TypeName() const override { return "SpriteRenderer"; }

    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;  // mirrors the picture, not the pivot
    bool flipY = false;
    int sortingOrder = 0;  // higher draws above lower; ties in hierarchy order
    bool enabled = true;

    // The sprite's rectangle in the object's local space (world units before
    // the transform), placed by the sprite's pivot; zero without a sprite.
    Rect LocalBounds() const;
};

}  // namespace engine
