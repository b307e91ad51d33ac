#pragma once
// 2D colliders on objects' transforms and point queries against them.
//
// A ray cast at a point with a zero direction reports the collider under the
// point. Only enabled colliders on objects active in the hierarchy count. When
// several overlap, the one whose object has the smallest world z wins (the
// nearest to a camera looking along +z); on equal z the collider created last
// wins, as it is the one drawn on top.
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

enum class ColliderKind { Box, Circle, Polygon };

class Collider2D : public ComponentImpl<Collider2D> {
  public:
    std::string TypeName() const override;
    ColliderKind kind = ColliderKind::Box;
    bool enabled = true;
    Vec2 offset{};
    Vec2 size{1, 1};           // box, in local units
    float radius = 0.5f;       // circle, in local units (scaled by the larger axis)
    std::vector<Vec2> points;  // polygon, local units, any winding

    // True when the world point lies inside the collider.
    bool OverlapPoint(Vec2 world) const;
    // The same with the owner's local-to-world matrix already at hand.
    bool OverlapPoint(Vec2 world, const Mat4& localToWorld) const;
    // Axis-aligned world bounds.
    Rect WorldBounds() const;
    // Creation sequence, for the overlap rule above.
    unsigned long long sequence = 0;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    GameObject* object = nullptr;
    std::string tag;
    explicit operator bool() const { return collider != nullptr; }
};

class World;

namespace Physics2D {
// The collider under the point (direction zero); empty hit when none.
RaycastHit2D Raycast(World& world, Vec2 point, Vec2 direction = {});
// Every collider under the point, best first by the rule above.
std::vector<RaycastHit2D> OverlapPointAll(World& world, Vec2 point);
}  // namespace Physics2D

}  // namespace engine
