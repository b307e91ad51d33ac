/*
 * Paints shapes given as functions. A Shape returns the signed distance from a point to its edge,
 * in pixels and negative inside, and a Paint returns the colour at a point. FillShape samples both
 * at pixel centres and blends the result into the image. The makers return lambdas holding their
 * own copies of the arguments, so shapes can be nested, grown and combined freely before they are
 * filled.
 */
#include "tools/baker/draw.h"

#include <algorithm>
#include <cmath>

namespace baker {

void FillShape(Image& canvas, const Shape& shape, const Paint& paint) {
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Turns distance into a soft edge one pixel wide: -0.5 or less is full cover, 0 is
            // half, 0.5 or more is none.
            const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            const Rgba c = paint(px, py);
            const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
            Rgba& d = canvas.At(x, y);
            // The canvas holds premultiplied colour while the paint gives straight colour, so only
            // the new colour is multiplied by alpha here.
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
        }
}

Paint SolidPaint(Rgba straight) {
    return [straight](float, float) { return straight; };
}

Shape Circle(Point c, float radius) {
    return [c, radius](float x, float y) { return std::hypot(x - c.x, y - c.y) - radius; };
}

Shape Ellipse(Point c, float rx, float ry) {
    // Distance in the unit circle scaled back by the smaller radius: close
    // enough to the true distance near the edge, which is all coverage needs.
    return [c, rx, ry](float x, float y) {
        const float u = (x - c.x) / rx, v = (y - c.y) / ry;
        return (std::sqrt(u * u + v * v) - 1.0f) * std::min(rx, ry);
    };
}

Shape RoundedRect(float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // Half sizes of the inner box that is left after taking the radius off each side; the final
    // subtraction of the radius adds it back with round corners.
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    return [=](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        // The first term counts outside the inner box, the second inside it. For a 10 by 10 box at
        // the origin with radius 2, the point (10, 5) gives 2 + 0 - 2 = 0, and the centre gives 0
        // - 3 - 2 = -5.
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape ConvexPolygon(std::vector<Point> points) {
    // Signed area tells the winding, so edge normals can point outwards.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    return [points, sign](float x, float y) {
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float len = std::hypot(ex, ey);
            // Repeated points make an edge of no length, which has no direction and would divide
            // by zero.
            if (len <= 0) continue;
            // Inside lies left of every edge for a positive area (right for a
            // negative one); the distance to the right is how far outside.
            d = std::max(d, sign * ((x - a.x) * ey - (y - a.y) * ex) / len);
        }
        // The largest edge distance wins, so a point is inside only when it is inside all edges.
        // Past a corner this is less than the true distance, so a Grown polygon keeps sharp
        // corners.
        return d;
    };
}

Shape Polyline(std::vector<Point> points, float halfWidth) {
    return [points, halfWidth](float x, float y) {
        float best = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[i + 1];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
            // Keeps the nearest point on the segment, which gives the line round ends and joints.
            t = std::clamp(t, 0.0f, 1.0f);
            best = std::min(best, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
        }
        // With fewer than two points the distance stays huge and nothing is painted.
        return best - halfWidth;
    };
}

Shape Grown(Shape shape, float by) {
    return [shape, by](float x, float y) { return shape(x, y) - by; };
}

Shape Union(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape Intersection(Shape a, Shape b) {
    return [a, b](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Rgba Scaled(Rgba c, float f) {
    // Alpha is left as it is; the clamp matters when f is above 1.
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

// t is not clamped: 0 gives a, 1 gives b, and values beyond extrapolate.
Rgba Mixed(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace baker
