/*
 * Describes the collider and camera components for scene files and puts them in the shared type
 * table. One class, Collider2D, serves three type names: the kind given to ColliderType is set on
 * each new collider and also decides which shape key the type accepts. Looking up these names
 * finds nothing until RegisterCoreComponents has run.
 */
#include "engine/scene/core_components.h"

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/scene/component_builder.h"
#include "engine/scene/json_values.h"
#include "engine/scene/string_table.h"

namespace engine {
namespace {

using nlohmann::json;

bool ReadPoints(const json& v, std::vector<Vec2>& out) {
    if (!v.is_array()) return false;
    // Points are gathered aside, so one bad entry refuses the whole list and leaves out as it was.
    // An empty array is accepted and clears it.
    std::vector<Vec2> points(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!ReadVec2(v[i], points[i])) return false;
    out = std::move(points);
    return true;
}

ComponentType ColliderType(const std::string& name, ColliderKind kind) {
    ComponentBuilder<Collider2D> b(name);
    // No key sets the kind, so it has to be fixed here, before any key is read.
    b.Create([kind] {
         auto c = std::make_unique<Collider2D>();
         c->kind = kind;
         return c;
     })
        .Field("enabled", &Collider2D::enabled)
        .Field("offset", &Collider2D::offset);
    // Each shape takes only its own measure.
    if (kind == ColliderKind::Box)
        b.Key("size", "[width, height] of numbers >= 0",
              [](Collider2D& c, const json& v, SceneContext&) {
                  // Read into a local first, so a refused size leaves the old one in place. Zero
                  // is allowed.
                  Vec2 size;
                  if (!ReadVec2(v, size) || size.x < 0 || size.y < 0) return false;
                  c.size = size;
                  return true;
              });
    else if (kind == ColliderKind::Circle)
        b.Field("radius", &Collider2D::radius, AtLeast(0));
    else
        b.Key("points", "an array of [x, y] points",
              [](Collider2D& c, const json& v, SceneContext&) { return ReadPoints(v, c.points); });
    b.Dump([](const Collider2D& col, json& out) {
        // Indexed by the kind's number, so the order must follow ColliderKind.
        static const char* const kKinds[] = {"box", "circle", "polygon"};
        out["kind"] = kKinds[static_cast<int>(col.kind)];
        out["enabled"] = col.enabled;
        const Rect b = col.WorldBounds();
        out["bounds"] = {b.x, b.y, b.width, b.height};
        out["offset"] = ToJson(col.offset);
        if (col.kind == ColliderKind::Box)
            out["size"] = ToJson(col.size);
        else if (col.kind == ColliderKind::Circle)
            out["radius"] = col.radius;
        else {
            out["points"] = json::array();
            for (Vec2 p : col.points) out["points"].push_back(ToJson(p));
        }
    });
    // Build copies the keys into the type's functions, so the builder can go away.
    return b.Build();
}

ComponentType CameraType() {
    return ComponentBuilder<Camera>("Camera")
        .Key("orthographicSize", "a number > 0",
             [](Camera& cam, const json& v, SceneContext&) {
                 // Zero is refused too, which a ValueRange could not express with 0 as its lower
                 // bound, since its bounds are inclusive.
                 float size = 0;
                 if (!ReadFloat(v, size) || size <= 0) return false;
                 cam.orthographicSize = size;
                 return true;
             })
        .Field("background", &Camera::background)
        .Dump([](const Camera& cam, json& out) {
            out["orthographicSize"] = cam.orthographicSize;
            out["background"] = ToJson(cam.background);
        })
        .Build();
}

}  // namespace

void RegisterCoreComponents() {
    // Add stores by name, so registering again replaces these component entries instead of
    // doubling them.
    ComponentTypes& types = ComponentTypes::Get();
    types.Add(ColliderType("BoxCollider2D", ColliderKind::Box));
    types.Add(ColliderType("CircleCollider2D", ColliderKind::Circle));
    types.Add(ColliderType("PolygonCollider2D", ColliderKind::Polygon));
    types.Add(CameraType());
    RegisterStringTableAssetType();
}

}  // namespace engine
