#pragma once
// Stroke models of the traceable shapes: each shape is a list of strokes in
// tracing order, each stroke a straight line, a circular arc or a dot, in
// model units (cap height `height`, baseline y = 0, y up).
//
// File format (assets/strokes/shapes.json):
// {
//   "height": 1.4,
//   "shapes": [
//     {"name": "A", "strokes": [
//       {"kind": "line", "from": [0.5, 1.4], "to": [0, 0]},
//       {"kind": "arc", "centre": [0.7, 0.7], "radius": 0.7, "start": 90,
//        "sweep": 360, "direction": "ccw"},
//       {"kind": "point", "at": [0.5, 0.2]}]}
//   ]
// }
// Angles are degrees, 0 to the right and 90 up; an arc runs from "start"
// through "sweep" (> 0, at most 360) counter-clockwise ("ccw") or clockwise
// ("cw") as seen on screen. Keys "about" (anywhere) are notes and ignored.
#include <string>
#include <vector>

namespace shapegen {

struct Point {
    double x = 0;
    double y = 0;
};

Point operator+(Point a, Point b);
Point operator-(Point a, Point b);
Point operator*(Point a, double s);
double Distance(Point a, Point b);

enum class StrokeKind { Line, Arc, Dot };

struct Stroke {
    StrokeKind kind = StrokeKind::Line;
    Point from, to;  // line
    Point centre;    // arc; the dot's place
    double radius = 0;
    double startDegrees = 0;
    double sweepDegrees = 0;  // > 0
    bool clockwise = false;

    // The point at the fraction t (0 start .. 1 end) of the stroke's length.
    Point At(double t) const;
    Point Start() const { return At(0); }
    Point End() const { return At(1); }
    // The unit vector of travel at the fraction t: along a line from its
    // start to its end, along an arc's tangent in its direction; (0, 0) for a dot.
    Point DirectionAt(double t) const;
    double Length() const;
    // The same stroke moved by offset after scaling about the origin.
    Stroke Scaled(double scale, Point offset) const;
};

// Shortest distance from p to the stroke.
double DistanceToStroke(const Stroke& stroke, Point p);

struct ShapeModel {
    std::string name;
    std::vector<Stroke> strokes;
};

struct ModelSet {
    double height = 1.4;
    std::vector<ShapeModel> shapes;
};

struct Bounds {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
// The box around every stroke (arcs by their extremes).
Bounds BoundsOf(const ShapeModel& shape);

// Reads a model file's text; false with the reason (naming the shape and
// stroke) when anything is missing or out of range.
bool ReadModels(const std::string& text, ModelSet& out, std::string& error);
bool ReadModelFile(const std::string& path, ModelSet& out, std::string& error);

}  // namespace shapegen
