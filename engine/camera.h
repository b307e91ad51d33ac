#pragma once
// Orthographic cameras. The world's main camera turns screen pixels (origin
// lower-left, y up) into world positions.
#include "engine/object.h"

namespace engine {

// Final, so searches for cameras pass by objects without one (engine/object.h).
class Camera final : public ComponentImpl<Camera> {
  public:
    std::string TypeName() const override { return "Camera"; }
    float orthographicSize = 5;  // half the visible height, in world units
    Color background{0.95f, 0.95f, 1.0f, 1.0f};

    // World position under the screen pixel; z is the camera's own z.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    float Aspect() const;
};

}  // namespace engine
