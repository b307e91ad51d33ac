/*
 * Turns a shape's strokes from model units into positions, sizes and fill settings in template
 * units. LayOut scales a stroke about the shape's origin, gives it to the routine for its kind,
 * then derives the start, body centres and arrows from the position that routine chose. Badges
 * wait for a second pass, in tracing order, because a badge is tested against all strokes and the
 * badges placed before it. The content bounds come last since they take in the badges. A stroke
 * that cannot be set up ends the run with an error, and the output then holds just the strokes
 * finished so far.
 */
#include "tools/shapegen/shape_layout.h"

#include "tracing_base/scene_contract.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shapegen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Into (-180, 180].
double NormalizeDegrees(double a) {
    // fmod keeps the sign of its input and leaves a value within (-360, 360), so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    a = std::fmod(a, 360);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

// Into [0, 360).
double PositiveDegrees(double a) {
    a = std::fmod(a, 360);
    return a < 0 ? a + 360 : a;
}

// Quarter turns, snapped to a whole number when the angle is one up to rounding.
double Quarters(double degrees) {
    const double q = degrees / 90;
    // Without the snap, a clockwise start of 90.0000000001 would be rounded up to the next
    // quarter, 180, and get an offset of almost 90 degrees instead of 0.
    return std::fabs(q - std::round(q)) < 1e-9 ? std::round(q) : q;
}

// Fill origin index of a cardinal angle (0, 90, 180, 270).
int OriginIndex(double cardinal) {
    // A clockwise start of 350 gives the cardinal 360, which wraps to 0 here and so means Right.
    switch (static_cast<int>(std::lround(PositiveDegrees(cardinal))) % 360) {
        case 0:
            return 1;  // Right
        case 90:
            return 2;  // Top
        case 180:
            return 3;  // Left
        default:
            return 0;  // Bottom
    }
}

// Rounded down, so a threshold written with four decimals stays reachable.
double Floor4(double v) {
    // A 70 degree arc at 0.85 completes at 59.5 / 360 = 0.16527..., stored as 0.1652; rounding to
    // nearest would store 0.1653, slightly past the intended point.
    return std::floor(v * 1e4) / 1e4;
}

// Centres are relative to the path object's position. The segment count is rounded up, so the gap
// does not exceed the spacing and both ends get a centre: a length of 100 at spacing 12.25 gives 9
// segments and 10 centres about 11.1 apart. LayOut passes half the band radius as spacing, which
// makes neighbouring circles overlap into a band.
std::vector<Point> BodyCentres(const Stroke& s, double spacing, Point position) {
    const double length = s.Length();
    const int segments = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    std::vector<Point> centres;
    if (s.kind == StrokeKind::Dot) return {s.centre - position};
    for (int i = 0; i <= segments; ++i)
        centres.push_back(s.At(static_cast<double>(i) / segments) - position);
    return centres;
}

// The unit vector pointing back from the stroke's start against its direction
// (up for a dot).
Point BehindStart(const Stroke& s) {
    if (s.kind == StrokeKind::Dot) return {0, 1};
    // A very short chord stands in for the tangent, so lines and arcs share one formula. Its
    // length must not be zero; LayOutLinear has refused zero-length lines before badges are
    // placed.
    const Point ahead = s.At(1e-3) - s.Start();
    const double length = std::hypot(ahead.x, ahead.y);
    return ahead * (-1 / length);
}

bool LayOutRadial(PathLayout& p, const LayoutSettings& settings, double scale, std::string& error) {
    const Stroke& s = p.stroke;
    const double start = PositiveDegrees(s.startDegrees);
    const double q = Quarters(start);
    // The origin is the nearest cardinal at or before the start in the direction of travel. A
    // start of 100 gives 90 with delta 10 counter-clockwise, but 180 with delta 80 clockwise.
    const double cardinal = 90 * (s.clockwise ? std::ceil(q) : std::floor(q));
    const double delta = s.clockwise ? cardinal - start : start - cardinal;
    const double completeAngle = settings.completeFraction * s.sweepDegrees;
    // The measured angle wraps to 0 a full turn after the origin: a closed
    // circle must start on its origin, an open arc must end short of it.
    const bool closed = s.sweepDegrees >= 360 - 1e-9;
    // With a margin of 5, an open arc with delta 10 may sweep up to 345 degrees; 346 is refused.
    if (closed ? delta > 1e-6 : delta + s.sweepDegrees > 360 - settings.wrapMargin) {
        error = "arc " + p.name + ": from its fill origin it runs " +
                std::to_string(delta + s.sweepDegrees) + " degrees, too close to a full turn";
        return false;
    }
    const double halfWidth = settings.strokeWidth * scale / 2;
    // At or below this radius the ring would have no inner edge and the ratio further down would
    // not be positive.
    if (s.radius <= halfWidth) {
        error = "arc " + p.name + ": radius not larger than half the stroke width";
        return false;
    }
    p.fill = FillKind::Radial;
    p.position = s.centre;
    p.zRotation = 0;
    p.rectWidth = p.rectHeight = 2 * (s.radius + halfWidth);
    p.completeOffset = Floor4(completeAngle / 360);
    p.quarterRestriction = true;
    p.radialAngleOffset = delta;
    p.fillOrigin = OriginIndex(cardinal);
    p.fillClockwise = s.clockwise;
    // Positive z turns run counter-clockwise, so a clockwise fill is turned by the negative
    // offset: origin 180 and delta 80 bring the wedge back to 100.
    p.fillRotation = s.clockwise ? -delta : delta;
    const double ratio = (s.radius - halfWidth) / (s.radius + halfWidth);
    // Radius 70 with half width 9 gives 61 / 79, stored as 0.77. Rounding lets strokes of nearly
    // the same proportions share a picture file, and the cap at 0.99 keeps some ring to draw.
    p.picture.ratio = std::round(std::clamp(ratio, 0.0, 0.99) * 100) / 100;
    p.picture.startDegrees = PositiveDegrees(cardinal);
    p.picture.sweepDegrees = closed ? 360 : std::round(s.sweepDegrees);
    p.picture.clockwise = s.clockwise;
    return true;
}

bool LayOutLinear(PathLayout& p, const LayoutSettings& settings, double scale, std::string& error) {
    const Stroke& s = p.stroke;
    const double length = s.Length();
    // Written as a negation so that a NaN length is refused too.
    if (!(length > 0)) {
        error = "line " + p.name + ": zero length";
        return false;
    }
    const double direction = std::atan2(s.to.y - s.from.y, s.to.x - s.from.x) * 180 / kPi;
    p.fill = FillKind::Linear;
    p.position = s.At(0.5);
    // A line to the right has direction 0 and gets 90, which points local +y to the left, back at
    // the start. A line straight down gets 0.
    p.zRotation = NormalizeDegrees(direction + 90);
    p.rectWidth = settings.strokeWidth * scale;
    p.rectHeight = length;
    p.verticalType = true;
    p.offset = 90;
    p.flip = false;
    p.completeOffset = settings.completeFraction;
    p.fillOrigin = 1;  // Top: the local +y side is the start
    return true;
}

// A dot has no direction, so the rotation stays 0 and the completion fraction is used as it is.
// FillImage draws it as a Radial360 fill, for which origin 0 is Bottom.
void LayOutDot(PathLayout& p, const LayoutSettings& settings, double scale) {
    p.fill = FillKind::Point;
    p.position = p.stroke.centre;
    p.rectWidth = p.rectHeight = settings.strokeWidth * scale;
    p.completeOffset = settings.completeFraction;
    p.fillOrigin = 0;
}

// Where the badge of stroke `index` goes: beside its start, first straight
// behind it, then turning away from that side by side, and a little farther
// out; the first place clear of the badges already placed and of every drawn
// stroke wins, else the first clear of the badges alone.
Point PlaceBadge(const std::vector<PathLayout>& paths, size_t index, const LayoutSettings& settings,
                 double scale) {
    const PathLayout& p = paths[index];
    const Point start = p.stroke.Start();
    const Point behind = BehindStart(p.stroke);
    const double badge = settings.badgeSize * scale;
    const double strokeHalf = settings.strokeWidth * scale / 2;
    const double baseDistance = badge * 0.5 + strokeHalf * 0.6;
    // Looks at lower indices alone, because later badges still hold their default place. With the
    // default settings two centres must be at least 22 units apart.
    auto clearOfBadges = [&](Point at) {
        for (size_t j = 0; j < index; ++j) {
            const Point other = paths[j].position + paths[j].badge;
            if (std::hypot(at.x - other.x, at.y - other.y) < badge + settings.badgeGap * scale)
                return false;
        }
        return true;
    };
    // The badge's own stroke counts as well. With the defaults the limit is 18 units while the
    // nearest candidates lie 15.4 from the start, so those can win through the fallback alone.
    auto clearOfStrokes = [&](Point at) {
        for (const PathLayout& q : paths)
            if (DistanceToStroke(q.stroke, at) < strokeHalf + badge * 0.45) return false;
        return true;
    };
    // Order is preference: a nearer place at any angle is tried before a farther one straight
    // behind. Angles go 0, 30, -30, 60 and so on up to 180.
    std::vector<Point> candidates;
    for (double farther : {1.0, 1.35, 1.7, 2.1})
        for (int step = 0; step <= 6; ++step)
            for (int side : {1, -1}) {
                if (step == 0 && side < 0) continue;
                const double a = side * step * 30 * kPi / 180;
                const Point dir{behind.x * std::cos(a) - behind.y * std::sin(a),
                                behind.x * std::sin(a) + behind.y * std::cos(a)};
                candidates.push_back(start + dir * (baseDistance * farther));
            }
    for (const Point& c : candidates)
        if (clearOfBadges(c) && clearOfStrokes(c)) return c - p.position;
    for (const Point& c : candidates)
        if (clearOfBadges(c)) return c - p.position;
    // Nowhere is clear even of the badges, so the nearest place straight behind is taken and an
    // overlap accepted.
    return candidates.front() - p.position;
}

void Grow(Point& lo, Point& hi, Point at, double radius) {
    lo = {std::min(lo.x, at.x - radius), std::min(lo.y, at.y - radius)};
    hi = {std::max(hi.x, at.x + radius), std::max(hi.y, at.y + radius)};
}

}  // namespace

std::vector<ArrowMark> ArrowsAlong(const Stroke& stroke, double spacing, double clear) {
    const double length = stroke.Length();
    if (stroke.kind == StrokeKind::Dot || !(length > 0) || !(spacing > 0)) return {};
    const double room = length - 2 * clear;
    std::vector<double> at;  // distances from the start
    if (room <= 0) {
        at.push_back(length / 2);
    } else {
        // The room is cut into n equal slices with an arrow in the middle of each, so the gap
        // stays below the spacing. Length 140, spacing 45 and clear 24 leave 92, which gives 3
        // arrows at about 39.3, 70 and 100.7.
        const int n = 1 + static_cast<int>(std::floor(room / spacing));
        for (int i = 0; i < n; ++i) at.push_back(clear + room * (i + 0.5) / n);
    }
    std::vector<ArrowMark> arrows;
    for (double d : at) {
        const double t = d / length;
        const Point way = stroke.DirectionAt(t);
        arrows.push_back({stroke.At(t), std::atan2(way.y, way.x) * 180 / kPi});
    }
    return arrows;
}

// A whole ring looks the same from any start, so its name leaves out the start and direction and
// such strokes share one file.
std::string ArcPicture::FileName() const {
    char name[48];
    const int percent = static_cast<int>(std::lround(ratio * 100));
    if (sweepDegrees >= 360)
        std::snprintf(name, sizeof name, "ring_%03d.png", percent);
    else
        std::snprintf(name, sizeof name, "arc_%03d_%03d_%s_%03d.png", percent,
                      static_cast<int>(std::lround(startDegrees)), clockwise ? "cw" : "ccw",
                      static_cast<int>(std::lround(sweepDegrees)));
    return name;
}

bool LayOut(const ShapeModel& model, double modelHeight, const LayoutSettings& settings,
            ShapeLayout& out, std::string& error) {
    out = {};
    out.name = model.name;
    out.scale = settings.unitsPerModel;
    const Bounds b = BoundsOf(model);
    out.origin = {(b.minX + b.maxX) / 2, modelHeight / 2};
    // The rectangle is symmetric about half the cap height, so it grows on both sides for a
    // descender: with height 1.4 and a lowest point of -0.4, the half height is 1.1.
    const double halfHeight =
        std::max({b.maxY - out.origin.y, out.origin.y - b.minY, modelHeight / 2});
    out.width = (b.maxX - b.minX + 2 * settings.margin) * out.scale;
    out.height = (2 * halfHeight + 2 * settings.margin) * out.scale;

    const double scale = out.scale;
    // Scaling first and then adding this offset equals (point - origin) * scale, the same mapping
    // as ToTemplate.
    const Point offset = out.origin * -scale;
    int order = 0;
    for (const Stroke& modelStroke : model.strokes) {
        PathLayout p;
        p.order = ++order;
        // Ends are numbered through the whole shape, so the third stroke runs from 5 to 6, and the
        // path's name is built from these numbers.
        p.from = 2 * order - 1;
        p.to = 2 * order;
        p.name = contract::StrokeName(p.from, p.to);
        p.stroke = modelStroke.Scaled(scale, offset);
        bool ok = true;
        switch (p.stroke.kind) {
            case StrokeKind::Line:
                ok = LayOutLinear(p, settings, scale, error);
                break;
            case StrokeKind::Arc:
                ok = LayOutRadial(p, settings, scale, error);
                break;
            case StrokeKind::Dot:
                LayOutDot(p, settings, scale);
                break;
        }
        if (!ok) {
            error = model.name + ": " + error;
            return false;
        }
        // Must follow the layout call, which sets the position these children are measured from.
        p.start = p.stroke.Start() - p.position;
        p.body = BodyCentres(p.stroke, settings.bandRadius * scale / 2, p.position);
        p.arrows =
            ArrowsAlong(p.stroke, settings.arrowSpacing * scale, settings.arrowClear * scale);
        for (ArrowMark& a : p.arrows) a.at = a.at - p.position;
        out.paths.push_back(std::move(p));
    }
    // Once every stroke is known, so no badge lands on a later stroke.
    for (size_t i = 0; i < out.paths.size(); ++i)
        out.paths[i].badge = PlaceBadge(out.paths, i, settings, scale);
    // Inverted limits, so the first Grow sets both corners.
    Point lo{1e30, 1e30}, hi{-1e30, -1e30};
    for (const PathLayout& p : out.paths) {
        // On a full circle the samples are 5.625 degrees apart, which misses an extreme by at most
        // about 0.12% of the radius.
        constexpr int kSamples = 64;
        for (int i = 0; i <= kSamples; ++i)
            Grow(lo, hi, p.stroke.At(static_cast<double>(i) / kSamples),
                 settings.strokeWidth * scale / 2);
        Grow(lo, hi, p.stroke.Start(), settings.startRadius * scale);
        Grow(lo, hi, p.position + p.badge, settings.badgeSize * scale / 2);
    }
    if (out.paths.empty()) lo = hi = Point{};
    out.contentMin = lo;
    out.contentMax = hi;
    return true;
}

}  // namespace shapegen
