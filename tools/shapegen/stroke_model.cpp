/*
 * Reads stroke models from JSON text and answers geometric questions about them: points,
 * directions, lengths, distances and bounds. ReadModelFile loads the text and passes it to
 * ReadModels, which checks the structure and has ReadStroke fill in one stroke at a time; callers
 * put the file, shape or stroke in front of an error on its way up. The geometry relies on what
 * reading enforces, such as different line ends and a positive radius. At and DirectionAt take an
 * arc's angle from the same helper, so place and tangent agree.
 */
#include "tools/shapegen/stroke_model.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace shapegen {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180;
}

// The arc's angle at fraction t, in degrees.
double ArcAngle(const Stroke& s, double t) {
    // The result is not wrapped, which sine and cosine do not mind. A clockwise arc from 90 with
    // sweep 180 is at 0 halfway and at -90 at its end.
    return s.startDegrees + (s.clockwise ? -1 : 1) * s.sweepDegrees * t;
}

// Exactly two finite numbers are accepted. The output may already be overwritten when the finite
// check fails, so a caller must not use it after false.
bool ReadPoint(const json& v, Point& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<double>(), v[1].get<double>()};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool ReadNumber(const json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

// Rejects keys the kind does not use, so a misspelt key is not silently dropped.
bool OnlyKeys(const json& o, const std::set<std::string>& allowed, std::string& error) {
    // The key "about" passes at any level that is checked here, which is what lets notes sit in
    // the file. The first unknown key ends the check.
    for (const auto& item : o.items())
        if (item.key() != "about" && !allowed.count(item.key())) {
            error = "unknown key \"" + item.key() + "\"";
            return false;
        }
    return true;
}

// The kind is read first because it decides which other keys are allowed. Fields that the kind
// does not use keep their defaults. On false the stroke may be partly filled, and ReadModels drops
// it.
bool ReadStroke(const json& j, Stroke& s, std::string& error) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) {
        error = "a stroke is an object with a \"kind\"";
        return false;
    }
    const std::string kind = j["kind"].get<std::string>();
    if (kind == "line") {
        s.kind = StrokeKind::Line;
        if (!OnlyKeys(j, {"kind", "from", "to"}, error)) return false;
        // The contains test must come before the subscript: on a const json object, operator[]
        // with an absent key is undefined behaviour.
        if (!j.contains("from") || !ReadPoint(j["from"], s.from) || !j.contains("to") ||
            !ReadPoint(j["to"], s.to)) {
            error = "a line needs \"from\" and \"to\" as [x, y]";
            return false;
        }
        // A line without length has no direction, and DistanceToStroke would divide by its squared
        // length.
        if (Distance(s.from, s.to) <= 0) {
            error = "a line needs two different ends";
            return false;
        }
        return true;
    }
    if (kind == "arc") {
        s.kind = StrokeKind::Arc;
        if (!OnlyKeys(j, {"kind", "centre", "radius", "start", "sweep", "direction"}, error))
            return false;
        std::string direction;
        if (!j.contains("centre") || !ReadPoint(j["centre"], s.centre) || !j.contains("radius") ||
            !ReadNumber(j["radius"], s.radius) || !j.contains("start") ||
            !ReadNumber(j["start"], s.startDegrees) || !j.contains("sweep") ||
            !ReadNumber(j["sweep"], s.sweepDegrees) || !j.contains("direction") ||
            !j["direction"].is_string()) {
            error = "an arc needs \"centre\", \"radius\", \"start\", \"sweep\" and \"direction\"";
            return false;
        }
        // Read after the is_string check above, since get<std::string> throws on another type and
        // errors here are reported by return value.
        direction = j["direction"].get<std::string>();
        if (direction != "cw" && direction != "ccw") {
            error = "an arc's direction is \"cw\" or \"ccw\"";
            return false;
        }
        s.clockwise = direction == "cw";
        // The negated comparisons refuse zero and negative values; a sweep of exactly 360 is a
        // closed circle and is allowed. The start angle may be any finite number, because
        // LayOutRadial wraps it.
        if (!(s.radius > 0) || !(s.sweepDegrees > 0) || s.sweepDegrees > 360) {
            error = "an arc needs a radius > 0 and a sweep in (0, 360]";
            return false;
        }
        return true;
    }
    if (kind == "point") {
        // The file's "point" becomes a Dot whose place is kept in centre, the value At returns for
        // it at any fraction.
        s.kind = StrokeKind::Dot;
        if (!OnlyKeys(j, {"kind", "at"}, error)) return false;
        if (!j.contains("at") || !ReadPoint(j["at"], s.centre)) {
            error = "a point needs \"at\" as [x, y]";
            return false;
        }
        return true;
    }
    error = "unknown stroke kind \"" + kind + "\"";
    return false;
}

}  // namespace

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double s) {
    return {a.x * s, a.y * s};
}
double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The fraction is not clamped, so values outside 0..1 run on past the ends. On an arc equal steps
// in t are equal steps in angle and therefore in length, which the even spacing of arrows and body
// circles depends on.
Point Stroke::At(double t) const {
    switch (kind) {
        case StrokeKind::Line:
            return from + (to - from) * t;
        case StrokeKind::Arc: {
            const double a = Radians(ArcAngle(*this, t));
            return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
        }
        case StrokeKind::Dot:
            break;
    }
    return centre;
}

Point Stroke::DirectionAt(double t) const {
    switch (kind) {
        case StrokeKind::Line: {
            const double length = Distance(from, to);
            // A line with equal ends gives the zero vector instead of a division by zero.
            return length > 0 ? (to - from) * (1 / length) : Point{};
        }
        case StrokeKind::Arc: {
            // The tangent turns a quarter ahead of the radius: left for ccw, right for cw.
            const double a = Radians(ArcAngle(*this, t));
            // At angle 0, the rightmost point, a counter-clockwise arc travels up, (0, 1), and a
            // clockwise one down, (0, -1).
            const double sign = clockwise ? -1 : 1;
            return {-sign * std::sin(a), sign * std::cos(a)};
        }
        case StrokeKind::Dot:
            break;
    }
    return {};
}

double Stroke::Length() const {
    switch (kind) {
        case StrokeKind::Line:
            return Distance(from, to);
        case StrokeKind::Arc:
            // Radius times the sweep in radians: a full circle of radius 0.7 is about 4.398 long.
            return Radians(sweepDegrees) * radius;
        case StrokeKind::Dot:
            break;
    }
    return 0;
}

// The offset is added after scaling, so it is in the scaled units. Angles and direction are copied
// unchanged, which needs a positive scale; a negative one would also make the radius negative.
Stroke Stroke::Scaled(double scale, Point offset) const {
    Stroke s = *this;
    s.from = from * scale + offset;
    s.to = to * scale + offset;
    s.centre = centre * scale + offset;
    s.radius = radius * scale;
    return s;
}

double DistanceToStroke(const Stroke& s, Point p) {
    switch (s.kind) {
        case StrokeKind::Line: {
            const Point d = s.to - s.from;
            // Projects p onto the line and clamps to its ends. From (0, 0) to (10, 0), the point
            // (13, 4) projects to 1.3, is clamped to 1 and lies 5 away from the end. The two ends
            // must differ, or the division has a zero divisor.
            const double t = std::clamp(
                ((p.x - s.from.x) * d.x + (p.y - s.from.y) * d.y) / (d.x * d.x + d.y * d.y), 0.0,
                1.0);
            return Distance(p, s.At(t));
        }
        case StrokeKind::Arc: {
            // On the circle when the point's angle lies within the sweep, else the nearer end.
            double a = std::atan2(p.y - s.centre.y, p.x - s.centre.x) * 180 / kPi;
            // Degrees travelled from the arc's start to the point's angle, in the arc's own
            // direction.
            double along = s.clockwise ? s.startDegrees - a : a - s.startDegrees;
            // The inner fmod may leave a negative value; adding 360 and reducing again brings it
            // into [0, 360). For a counter-clockwise start of 350 and a point at 10, -340 becomes
            // 20.
            along = std::fmod(std::fmod(along, 360) + 360, 360);
            if (along <= s.sweepDegrees) return std::fabs(Distance(p, s.centre) - s.radius);
            return std::min(Distance(p, s.Start()), Distance(p, s.End()));
        }
        case StrokeKind::Dot:
            break;
    }
    return Distance(p, s.centre);
}

Bounds BoundsOf(const ShapeModel& shape) {
    // Inverted limits, so the first point added sets all four sides.
    Bounds b{1e300, 1e300, -1e300, -1e300};
    auto add = [&b](Point p) {
        b.minX = std::min(b.minX, p.x);
        b.minY = std::min(b.minY, p.y);
        b.maxX = std::max(b.maxX, p.x);
        b.maxY = std::max(b.maxY, p.y);
    };
    for (const Stroke& s : shape.strokes) {
        // Fine enough that an arc's extreme is missed by far less than a stroke's width.
        const int steps = s.kind == StrokeKind::Arc ? 720 : 1;
        // One step adds both ends of a line, which are its extremes, and adds a dot's centre
        // twice, which changes nothing.
        for (int i = 0; i <= steps; ++i) add(s.At(static_cast<double>(i) / steps));
    }
    // With no strokes the inverted limits would remain, so the box is reset to zeros.
    if (shape.strokes.empty()) b = {};
    return b;
}

bool ReadModels(const std::string& text, ModelSet& out, std::string& error) {
    // The last argument turns exceptions off; bad syntax comes back as a discarded value, tested
    // next.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!OnlyKeys(root, {"height", "shapes"}, error)) return false;
    // Cleared once the top level has passed, so an earlier failure leaves the caller's set as it
    // was. A later failure leaves the shapes read up to then. The height is optional and falls
    // back to the default of ModelSet.
    out = {};
    if (root.contains("height") && (!ReadNumber(root["height"], out.height) || out.height <= 0)) {
        error = "\"height\" must be a number > 0";
        return false;
    }
    if (!root.contains("shapes") || !root["shapes"].is_array()) {
        error = "\"shapes\" must be an array";
        return false;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < root["shapes"].size(); ++i) {
        const json& js = root["shapes"][i];
        const std::string where = "shape " + std::to_string(i);
        if (!js.is_object() || !js.contains("name") || !js["name"].is_string() ||
            !js.contains("strokes") || !js["strokes"].is_array()) {
            error = where + ": needs a \"name\" and \"strokes\"";
            return false;
        }
        if (!OnlyKeys(js, {"name", "strokes"}, error)) {
            error = where + ": " + error;
            return false;
        }
        ShapeModel shape;
        shape.name = js["name"].get<std::string>();
        // BuildTemplate joins the name into object paths with "/", so a slash inside it would add
        // a level. The insert runs last and reports a duplicate through its second value.
        if (shape.name.empty() || shape.name.find_first_of("/-") != std::string::npos ||
            !names.insert(shape.name).second) {
            error = where + ": names are unique, not empty and hold no \"/\" or \"-\"";
            return false;
        }
        if (js["strokes"].empty()) {
            error = shape.name + ": no strokes";
            return false;
        }
        for (size_t k = 0; k < js["strokes"].size(); ++k) {
            Stroke s;
            if (!ReadStroke(js["strokes"][k], s, error)) {
                // Strokes are counted from 1, like the order in the layout, while shapes in these
                // messages are counted from 0.
                error = shape.name + " stroke " + std::to_string(k + 1) + ": " + error;
                return false;
            }
            shape.strokes.push_back(s);
        }
        out.shapes.push_back(std::move(shape));
    }
    return true;
}

bool ReadModelFile(const std::string& path, ModelSet& out, std::string& error) {
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ReadModels(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace shapegen
