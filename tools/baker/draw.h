#pragma once
// Anti-aliased vector drawing onto an Image, by signed distance: a shape is a
// function giving, in pixels, how far a point is outside it (negative inside).
#include <functional>
#include <vector>

#include "tools/baker/image.h"

namespace baker {

struct Point {
    float x = 0, y = 0;
};

using Shape = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;  // straight (not premultiplied) colour

// Composites paint inside shape over the canvas, edges covered by distance.
void FillShape(Image& canvas, const Shape& shape, const Paint& paint);

Paint SolidPaint(Rgba straight);

Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float rx, float ry);
Shape RoundedRect(float left, float top, float right, float bottom, float radius);
// Points in order, either winding; convex only.
Shape ConvexPolygon(std::vector<Point> points);
// A stroke of halfWidth around the open line through points.
Shape Polyline(std::vector<Point> points, float halfWidth);
Shape Grown(Shape shape, float by);
Shape Union(Shape a, Shape b);
Shape Intersection(Shape a, Shape b);

// Colour helpers on straight colours.
Rgba Scaled(Rgba c, float factor);    // darker below 1, lighter above (clamped)
Rgba Mixed(Rgba a, Rgba b, float t);  // a at 0, b at 1

}  // namespace baker
