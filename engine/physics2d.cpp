/*
 * Finds which 2D colliders cover a world point and computes their world bounds. A query walks the
 * hierarchy from each root, multiplies the transforms on the way down and hands each collider its
 * owner's matrix. The hits are then sorted so that the front one wins, and Raycast returns just
 * that one.
 */
#include "engine/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {

std::string Collider2D::TypeName() const {
    switch (kind) {
        case ColliderKind::Box:
            return "BoxCollider2D";
        case ColliderKind::Circle:
            return "CircleCollider2D";
        default:
            return "PolygonCollider2D";
    }
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    return OverlapPoint(world, Owner()->LocalToWorld());
}

// The matrix must be the owner's own: the circle case takes its centre from the matrix but its
// scale from the owner.
bool Collider2D::OverlapPoint(Vec2 world, const Mat4& localToWorld) const {
    switch (kind) {
        case ColliderKind::Circle: {
            // A circle scales with its larger axis and stays round.
            Vec3 s = Owner()->lossyScale();
            // Absolute values keep a mirrored object's radius positive: scale (2, -3) with radius
            // 0.5 gives r = 1.5.
            float scale = std::max(std::fabs(s.x), std::fabs(s.y));
            Vec3 c = localToWorld.TransformPoint({offset.x, offset.y, 0});
            float dx = world.x - c.x, dy = world.y - c.y;
            float r = radius * scale;
            // Squared distances avoid a square root; a point exactly on the rim counts as inside.
            return dx * dx + dy * dy <= r * r;
        }
        case ColliderKind::Box:
        case ColliderKind::Polygon:
            break;
    }
    // Test in the collider's local space, so rotation and scale come for free.
    const Vec3 origin{localToWorld.At(0, 3), localToWorld.At(1, 3), localToWorld.At(2, 3)};
    // The point is given the object's own world z, so the object's depth does not shift the local
    // x and y.
    Vec3 l = localToWorld.InverseAffine().TransformPoint({world.x, world.y, origin.z});
    Vec2 p{l.x - offset.x, l.y - offset.y};
    if (kind == ColliderKind::Box)
        return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
    bool inside = false;
    size_t n = points.size();
    // Even-odd test: each edge crossed to the right of p flips inside. For the square (0,0) to
    // (2,2) and p = (1,1), only the edge at x = 2 flips it, so the point is inside. With no points
    // the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        // The y comparison comes first, so a horizontal edge never reaches the division, and a
        // corner level with p is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Rect Collider2D::WorldBounds() const {
    // Corners are gathered in local units and transformed one by one, so a rotated shape gets the
    // box around it: a 2 x 2 square turned 45 degrees is about 2.83 wide.
    std::vector<Vec2> corners;
    switch (kind) {
        case ColliderKind::Box:
            corners = {{offset.x - size.x / 2, offset.y - size.y / 2},
                       {offset.x + size.x / 2, offset.y - size.y / 2},
                       {offset.x + size.x / 2, offset.y + size.y / 2},
                       {offset.x - size.x / 2, offset.y + size.y / 2}};
            break;
        case ColliderKind::Circle: {
            Vec3 s = Owner()->lossyScale();
            float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
            Vec3 c = Owner()->TransformPoint({offset.x, offset.y, 0});
            return {c.x - r, c.y - r, 2 * r, 2 * r};
        }
        case ColliderKind::Polygon:
            for (const Vec2& p : points) corners.push_back(p + offset);
            break;
    }
    // Without corners the start values below would give a huge negative size.
    if (corners.empty()) return {};
    Mat4 m = Owner()->LocalToWorld();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        Vec3 w = m.TransformPoint({c.x, c.y, 0});
        minX = std::min(minX, w.x);
        maxX = std::max(maxX, w.x);
        minY = std::min(minY, w.y);
        maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace Physics2D {

namespace {
// Walks the active hierarchy once, carrying each object's world matrix down
// so no collider recomputes its parents' transforms.
void Collect(GameObject& o, const Mat4& parentToWorld, Vec2 point,
             std::vector<std::pair<float, Collider2D*>>& hits) {
    // Returning here skips the children too, so activeSelf is enough to test the whole chain of
    // parents.
    if (!o.activeSelf()) return;
    const Transform& t = o.local();
    const Mat4 toWorld =
        parentToWorld * Mat4::Trs(t.localPosition, t.localEulerAngles, t.localScale);
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()))
            if (col->enabled && col->OverlapPoint(point, toWorld))
                hits.push_back({toWorld.At(2, 3), col});
    for (GameObject* child : o.children()) Collect(*child, toWorld, point, hits);
}
}  // namespace

std::vector<RaycastHit2D> OverlapPointAll(World& world, Vec2 point) {
    std::vector<std::pair<float, Collider2D*>> hits;
    const Mat4 identity;
    for (GameObject* root : std::vector<GameObject*>(world.Roots()))
        Collect(*root, identity, point, hits);
    // Smallest z first, then highest sequence: hits (z 0, seq 3), (z 0, seq 7) and (z -1, seq 1)
    // come out as 1, 7, 3.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->sequence > b.second->sequence;
    });
    std::vector<RaycastHit2D> out;
    for (const auto& [z, c] : hits) out.push_back({c, c->Owner(), c->Owner()->tag()});
    return out;
}

RaycastHit2D Raycast(World& world, Vec2 point, Vec2 /*direction*/) {
    auto all = OverlapPointAll(world, point);
    return all.empty() ? RaycastHit2D{} : all.front();
}

}  // namespace Physics2D
}  // namespace engine
