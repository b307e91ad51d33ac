/*
 * Turns millimetre floors into world units with worldPerMm, then into local units by dividing by
 * the scale in force. ParentScaleFor comes first, as its result feeds ParentPositionFor.
 * ApplyTouchFloors reads overall scales, so it has to run after the parent's scale is set.
 */
#include "tracing/touch_sizing.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d.h"
#include "tracing/shape.h"
#include "tracing_base/scene_contract.h"

namespace touch {

namespace {

// Absolute values let a mirrored scale count by its size: (-2, 1) gives 2.
float LargerAxis(engine::Vec3 s) {
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

void Widen(engine::GameObject* holder, float shapeRadius, float floorWorld) {
    if (!holder) return;
    const float scale = LargerAxis(holder->lossyScale());
    if (scale <= 0) return;
    // Starts from the shape's radius and not the collider's present one, so a repeated call can
    // also shrink it again. Radius 20, floor 0.45 and scale 0.01 give 45.
    const float radius = std::max(shapeRadius, floorWorld / scale);
    for (engine::Collider2D* c : holder->GetComponents<engine::Collider2D>())
        if (c->kind == engine::ColliderKind::Circle) c->radius = radius;
}

// Arrows are pictures, not targets: each is scaled up from its template size
// until it is floorWorld across. The arrow's own scale is left out of the
// measure, so laying out again gives the same result.
void GrowArrows(engine::GameObject* arrows, float floorWorld) {
    if (!arrows) return;
    const float parentScale = LargerAxis(arrows->lossyScale());
    if (parentScale <= 0) return;
    for (engine::GameObject* arrow : arrows->children()) {
        if (!arrow->HasRect()) continue;
        const float across = std::max(arrow->rect().sizeDelta.x, arrow->rect().sizeDelta.y);
        if (across <= 0) continue;
        // An arrow 40 across under scale 0.01 covers 0.4; a floor of 0.6 gives 1.5.
        const float grow = std::max(1.0f, floorWorld / (across * parentScale));
        arrow->SetLocalScale({grow, grow, 1});
    }
}

}  // namespace

float ShapeUnit(const Shape& shape) {
    return LargerAxis(shape.gameObject().localScale());
}

float ParentScaleFor(const Shape& shape, engine::Vec2 box, float worldPerMm) {
    const float unit = ShapeUnit(shape);
    const float w = (shape.contentMax.x - shape.contentMin.x) * unit;
    const float h = (shape.contentMax.y - shape.contentMin.y) * unit;
    float fit = 1;
    // The tighter side decides: bounds 5 by 2 in a box 10 by 6 give min(2, 3) = 2. Empty bounds
    // keep 1.
    if (w > 0 && h > 0) fit = std::min(box.x / w, box.y / h);
    const float stroke = shape.strokeWidth * unit;
    const float floor = stroke > 0 ? kMinStrokeMm * worldPerMm / stroke : 0;
    // The stroke floor beats the fit, so the shape may exceed the box.
    return std::max(fit, floor);
}

engine::Vec2 ParentPositionFor(const Shape& shape, engine::Vec2 centre, float parentScale) {
    const float unit = ShapeUnit(shape) * parentScale;
    const engine::Vec3 at = shape.gameObject().localPosition();
    const float mx = (shape.contentMin.x + shape.contentMax.x) / 2;
    const float my = (shape.contentMin.y + shape.contentMax.y) / 2;
    // Undoes the shape's own offset and its bounds' middle, both scaled. With centre 0, at.x 1,
    // parent scale 2, own scale 3 and mx 0.5, x is 0 - 2 - 3 = -5.
    return {centre.x - at.x * parentScale - mx * unit, centre.y - at.y * parentScale - my * unit};
}

void ApplyTouchFloors(Shape& shape, float worldPerMm) {
    for (const engine::Ref<Path>& ref : shape.paths) {
        Path* path = ref.TryGet();
        if (!path) continue;
        engine::GameObject& o = path->gameObject();
        // The start floor is a diameter, hence halved to 4.5 mm; the band floor is already a
        // radius.
        Widen(o.FindChild(contract::kStartObject), shape.startRadius,
              kMinStartDiameterMm / 2 * worldPerMm);
        Widen(o.FindChild(contract::kBodyObject), shape.bandRadius, kMinBandMm * worldPerMm);
        GrowArrows(o.FindChild(contract::kArrowsObject), kMinArrowMm * worldPerMm);
    }
}

}  // namespace touch
