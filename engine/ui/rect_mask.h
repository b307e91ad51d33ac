#pragma once
// Clips what is drawn below the object, and pointer hits, to its rectangle.
#include "engine/object.h"

namespace engine {

class RectMask2D final : public ComponentImpl<RectMask2D> {
  public:
    std::string TypeName() const override { return "RectMask2D"; }
    bool enabled = true;
};

// True when the object clips its children: an enabled RectMask2D, or the
// viewport of a scroll view.
bool ClipsChildren(const GameObject& object);

}  // namespace engine
