#include "engine/scene/core_components.h"

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/physics2d.h"
#include "engine/scene/component_types.h"
#include "engine/scene/json_values.h"

namespace engine {
namespace {

using nlohmann::json;

bool ReadColliderKey(Collider2D& c, const std::string& key, const json& v, SceneContext& ctx) {
    if (key == "enabled") {
        if (!ReadBool(v, c.enabled)) WarnValue(ctx, key, "true or false", v);
    } else if (key == "offset") {
        if (!ReadVec2(v, c.offset)) WarnValue(ctx, key, "[x, y]", v);
    } else if (key == "size" && c.kind == ColliderKind::Box) {
        Vec2 size;
        if (ReadVec2(v, size) && size.x >= 0 && size.y >= 0)
            c.size = size;
        else
            WarnValue(ctx, key, "[width, height] of numbers >= 0", v);
    } else if (key == "radius" && c.kind == ColliderKind::Circle) {
        float r = 0;
        if (ReadFloat(v, r) && r >= 0)
            c.radius = r;
        else
            WarnValue(ctx, key, "a number >= 0", v);
    } else if (key == "points" && c.kind == ColliderKind::Polygon) {
        std::vector<Vec2> points;
        bool ok = v.is_array();
        for (size_t i = 0; ok && i < v.size(); ++i) {
            Vec2 p;
            ok = ReadVec2(v[i], p);
            points.push_back(p);
        }
        if (ok)
            c.points = std::move(points);
        else
            WarnValue(ctx, key, "an array of [x, y] points", v);
    } else {
        return false;
    }
    return true;
}

ComponentType ColliderType(const std::string& name, ColliderKind kind) {
    ComponentType t;
    t.name = name;
    t.create = [kind] {
        auto c = std::make_unique<Collider2D>();
        c->kind = kind;
        return c;
    };
    t.read = [](Component& c, const json& j, SceneContext& ctx) {
        auto& col = static_cast<Collider2D&>(c);
        ReadComponentKeys(j, ctx, [&](const std::string& k, const json& v) {
            return ReadColliderKey(col, k, v, ctx);
        });
    };
    t.dump = [](const Component& c, json& out) {
        const auto& col = static_cast<const Collider2D&>(c);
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
    };
    return t;
}

ComponentType CameraType() {
    ComponentType t;
    t.name = "Camera";
    t.create = [] { return std::make_unique<Camera>(); };
    t.read = [](Component& c, const json& j, SceneContext& ctx) {
        auto& cam = static_cast<Camera&>(c);
        ReadComponentKeys(j, ctx, [&](const std::string& k, const json& v) {
            if (k == "orthographicSize") {
                float size = 0;
                if (ReadFloat(v, size) && size > 0)
                    cam.orthographicSize = size;
                else
                    WarnValue(ctx, k, "a number > 0", v);
            } else if (k == "background") {
                if (!ReadColor(v, cam.background)) WarnValue(ctx, k, "a colour", v);
            } else {
                return false;
            }
            return true;
        });
    };
    t.dump = [](const Component& c, json& out) {
        const auto& cam = static_cast<const Camera&>(c);
        out["orthographicSize"] = cam.orthographicSize;
        out["background"] = ToJson(cam.background);
    };
    return t;
}

}  // namespace

void RegisterCoreComponents() {
    ComponentTypes& types = ComponentTypes::Get();
    types.Add(ColliderType("BoxCollider2D", ColliderKind::Box));
    types.Add(ColliderType("CircleCollider2D", ColliderKind::Circle));
    types.Add(ColliderType("PolygonCollider2D", ColliderKind::Polygon));
    types.Add(CameraType());
}

}  // namespace engine
