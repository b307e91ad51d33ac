#pragma once
// Where each part of a shape template goes and how each stroke's fill is set
// up, in template units (the root's local space; the root's scale makes them
// world units on the tracing screen).
//
// Linear strokes: the path object sits at the stroke's middle, turned so its
// local y axis runs from the stroke's end back to its start (z rotation =
// stroke direction + 90). With type Vertical and offset 90 the linear fill's
// angle (z - offset) is then the stroke's own direction, so it measures from
// the start to the end; the fill image fills Vertical from its Top (the start).
//
// Radial strokes: the path object sits at the arc's centre, unturned. The fill
// image fills Radial360 in the arc's direction from the cardinal origin
// (Bottom, Right, Top, Left) at or before the arc's start; radialAngleOffset is
// the angle from that origin to the start, so the radial fill reads 0 at the
// start and grows along the arc; the image itself is turned by the same angle
// so its drawn wedge starts at the arc's start too, and its picture holds the
// arc alone, so a full image (a traced stroke) shows just the arc. completeOffset is the
// completion fraction of the arc's own sweep (sweep / 360 is the most a radial
// fill can reach).
#include <string>
#include <vector>

#include "tools/shapegen/stroke_model.h"

namespace shapegen {

struct LayoutSettings {
    double unitsPerModel = 100;  // template units per model unit
    double rootScale = 0.04;     // root scale: the cap height 1.4 becomes 5.6 world units
    // In model units:
    // Wide enough that a letter fitting a 4.7" phone's short side still draws
    // a stroke of 5 mm (the band then reaches 6.8 mm either side).
    double strokeWidth = 0.18;  // drawn stroke
    double bandRadius = 0.245;  // body colliders: a band 0.35 of the cap height wide
    double startRadius = 0.18;  // start collider
    double badgeSize = 0.2;     // number badge diameter
    double badgeGap = 0.02;     // at least this between two badges
    double margin = 0.3;        // around the strokes, in the root's rectangle
    // Direction arrows drawn on a stroke: across, and at most this far apart
    // along it; none nearer than arrowClear to either end, where the start
    // target and the next stroke's start sit (a stroke too short for that
    // gets one arrow at its middle).
    double arrowSize = 0.16;
    double arrowSpacing = 0.45;
    double arrowClear = 0.24;
    // Part of a stroke that counts as traced.
    double completeFraction = 0.85;
    // A radial fill's measured angle wraps at 360; an open arc must end this
    // far before it (from its fill origin).
    double wrapMargin = 5;
};

// The direction arrows' picture, beside the arc pictures.
inline constexpr const char* kArrowPictureFile = "arrow.png";

enum class FillKind { Radial = 0, Linear = 1, Point = 2 };

// The white picture a radial stroke is drawn with: the part of a ring its arc
// covers, placed in the picture as the fill image sees it before its turn
// (starting at the fill origin's side), so a full fill shows the arc and
// nothing more.
struct ArcPicture {
    double ratio = 0;         // inner / outer radius, whole percents
    double startDegrees = 0;  // where the arc begins in the picture (0 right, 90 up)
    double sweepDegrees = 0;  // whole degrees; 360 is a whole ring
    bool clockwise = false;

    // e.g. arc_082_000_ccw_305.png, ring_082.png for a whole ring.
    std::string FileName() const;
};

// A direction arrow on a stroke: where it sits and the way it points (the
// stroke's direction of travel there, degrees, 0 right, 90 up).
struct ArrowMark {
    Point at;
    double degrees = 0;
};

// The arrows along a stroke (template units, on the stroke itself), in the
// order of travel; none for a dot.
std::vector<ArrowMark> ArrowsAlong(const Stroke& stroke, double spacing, double clear);

struct PathLayout {
    std::string name;  // Path-<from>-<to>
    int from = 0, to = 0;
    int order = 0;  // 1-based position in tracing order
    Stroke stroke;  // in template units
    FillKind fill = FillKind::Linear;
    Point position;        // of the path object
    double zRotation = 0;  // of the path object, degrees
    double rectWidth = 0, rectHeight = 0;
    // Path fields.
    bool verticalType = true;
    double offset = 90;
    bool flip = false;
    double completeOffset = 0.85;
    bool quarterRestriction = true;
    double radialAngleOffset = 0;
    // Fill image.
    int fillOrigin = 0;  // Vertical: 1 Top; Radial360: 0 Bottom, 1 Right, 2 Top, 3 Left
    bool fillClockwise = true;
    double fillRotation = 0;  // z rotation of the fill image inside the path object
    ArcPicture picture;       // radial strokes
    // Children, relative to the path object's position in unturned root axes.
    Point start;
    // Beside the start, clear of the other badges and, where there is room, of
    // every drawn stroke (see LayOut).
    Point badge;
    std::vector<Point> body;  // centres of the body colliders
    // Relative to the path object's position in unturned root axes, like the badge.
    std::vector<ArrowMark> arrows;
};

struct ShapeLayout {
    std::string name;
    Point origin;                  // the model point at the root's origin
    double width = 0, height = 0;  // root rectangle, template units
    double scale = 1;              // template units per model unit
    std::vector<PathLayout> paths;
    // Bounds of everything drawn or touched (strokes at their width, start
    // targets, badges), template units about the root's origin.
    Point contentMin, contentMax;

    Point ToTemplate(Point model) const { return (model - origin) * scale; }
};

// Lays out a shape; false with the reason when a stroke cannot be set up
// (a radial fill that would wrap before completing, a zero-length line).
bool LayOut(const ShapeModel& model, double modelHeight, const LayoutSettings& settings,
            ShapeLayout& out, std::string& error);

}  // namespace shapegen
