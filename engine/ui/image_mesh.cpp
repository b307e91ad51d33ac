/*
 * Turns an image's settings and rectangle into a triangle list. BuildImageMesh first fits the
 * rectangle with ImageDrawRect, then BuildFillMesh makes a quad or a radial fan. Both shapes are
 * worked out in unit-square coordinates, which Add maps to the rectangle. Area and Covers read the
 * finished triangles back through cross products.
 */
#include "engine/ui/image_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float v) {
    return std::isnan(v) ? 0 : std::min(1.0f, std::max(0.0f, v));
}

// Position and uv come from the same fraction q, so a partial fill crops the sprite instead of
// squeezing it.
uint32_t Add(UiMesh& mesh, Vec2 q, Rect r) {
    mesh.vertices.push_back({{r.x + q.x * r.width, r.y + q.y * r.height}, q});
    return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

void Quad(UiMesh& mesh, Vec2 lo, Vec2 hi, Rect r) {
    uint32_t a = Add(mesh, {lo.x, lo.y}, r), b = Add(mesh, {hi.x, lo.y}, r);
    uint32_t c = Add(mesh, {hi.x, hi.y}, r), d = Add(mesh, {lo.x, hi.y}, r);
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Where the ray from the centre at this angle (degrees, counter-clockwise
// from +x) leaves the unit square.
Vec2 SquareEdgePoint(float degrees) {
    float dx = std::cos(degrees * kPi / 180.0f), dy = std::sin(degrees * kPi / 180.0f);
    // Scales the longer component to 0.5, which puts the point on an edge: at 45 degrees both are
    // about 0.707, t is about 0.707 and the point is (1, 1). The longer one cannot be near zero,
    // so the division holds.
    float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {std::clamp(0.5f + dx * t, 0.0f, 1.0f), std::clamp(0.5f + dy * t, 0.0f, 1.0f)};
}

void Radial(UiMesh& mesh, int origin, bool clockwise, float amount, Rect r) {
    static const float kStart[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
    float start = kStart[origin >= 0 && origin < 4 ? origin : 0];
    float sweep = amount * 360.0f;
    float dir = clockwise ? -1.0f : 1.0f;  // clockwise on a y-up screen lowers the angle
    // Steps along the sweep where a corner of the square is passed.
    std::vector<float> steps{0};
    // Without a rim point at each corner passed, a triangle would cut straight across it. For 0.25
    // from Bottom clockwise, start is 270 and sweep 90; only corner 225 falls inside, at step 45,
    // so the steps are 0, 45, 90.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // fmod keeps the sign of its argument; the difference can be as low as -315, and adding
        // 720 makes it positive.
        float a = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (a > 0 && a < sweep) steps.push_back(a);
    }
    std::sort(steps.begin(), steps.end());
    // Corners equal to the sweep were left out above, so the end is not doubled.
    steps.push_back(sweep);
    uint32_t centre = Add(mesh, {0.5f, 0.5f}, r);
    std::vector<uint32_t> rim;
    for (float a : steps) rim.push_back(Add(mesh, SquareEdgePoint(start + dir * a), r));
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        // Keep every triangle counter-clockwise whichever way the fan runs.
        uint32_t p = rim[i], q = rim[i + 1];
        if (clockwise) std::swap(p, q);
        mesh.indices.insert(mesh.indices.end(), {centre, p, q});
    }
}

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

float UiMesh::Area() const {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        sum += std::fabs(Cross(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                               vertices[indices[i + 2]].position)) *
               0.5f;
    return sum;
}

bool UiMesh::Covers(Vec2 p) const {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
             c = vertices[indices[i + 2]].position;
        float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        // Signs that do not mix put p on one side of all three edges; a zero means it is on an
        // edge line. Flat triangles are skipped, as one shrunk to a point would give zeros for
        // every p.
        bool hasNeg = d1 < 0 || d2 < 0 || d3<0, hasPos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(hasNeg && hasPos) && Cross(a, b, c) != 0) return true;
    }
    return false;
}

UiMesh BuildFillMesh(FillMethod method, int origin, bool clockwise, float amount, Rect rect) {
    UiMesh mesh;
    amount = Clamp01(amount);
    if (amount <= 0) return mesh;
    switch (method) {
        case FillMethod::Horizontal:
            if (origin == static_cast<int>(FillOriginHorizontal::Right))
                Quad(mesh, {1 - amount, 0}, {1, 1}, rect);
            else
                Quad(mesh, {0, 0}, {amount, 1}, rect);
            break;
        case FillMethod::Vertical:
            if (origin == static_cast<int>(FillOriginVertical::Top))
                Quad(mesh, {0, 1 - amount}, {1, 1}, rect);
            else
                Quad(mesh, {0, 0}, {1, amount}, rect);
            break;
        case FillMethod::Radial360:
            Radial(mesh, origin, clockwise, amount, rect);
            break;
    }
    return mesh;
}

Rect ImageDrawRect(const Image& image, Rect rect) {
    if (!image.preserveAspect || !image.sprite || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = image.sprite->Aspect();
    // A rect of 200x100 with aspect 1 is too wide: the width becomes 100 and x moves by 50.
    if (rect.width / rect.height > aspect) {
        float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    }
    float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
}

UiMesh BuildImageMesh(const Image& image, Rect rect) {
    Rect r = ImageDrawRect(image, rect);
    if (image.type == ImageType::Simple)
        return BuildFillMesh(FillMethod::Horizontal, 0, true, 1, r);
    return BuildFillMesh(image.fillMethod, image.fillOrigin, image.fillClockwise,
                         image.FillAmount(), r);
}

}  // namespace engine
