/*
 * Turns a finished ShapeLayout into JSON: an object tree for the shape's template, and controllers
 * with states, clips and transitions for its animation. BuildTemplate nests the guide, the paths
 * and the hand under one root, while BuildShapeController animates those same objects by name, so
 * both take object names from the scene contract and stroke names from the layout. Positions are
 * in template units relative to the parent, which is why several children of a turned path object
 * are turned back. Nothing is written to disk here; the builders return new values and keep no
 * state between calls.
 */
#include "tools/shapegen/template_writer.h"

#include <algorithm>
#include <cmath>

#include "tracing_base/scene_contract.h"

namespace shapegen {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

// Four decimals are far below a pixel and keep the files readable.
double R4(double v) {
    // A value such as -0.00001 rounds to negative zero, which compares equal to 0 and is replaced
    // on the next line.
    const double r = std::round(v * 1e4) / 1e4;
    return r == 0 ? 0 : r;  // no "-0.0"
}

json Vec(double x, double y) {
    return json::array({R4(x), R4(y)});
}
json Vec(double x, double y, double z) {
    return json::array({R4(x), R4(y), R4(z)});
}

// Turns p by degrees about the origin.
Point Turned(Point p, double degrees) {
    // Counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1). PathObject
    // passes the negative rotation of a parent to express an unturned offset in the parent's own
    // axes.
    const double a = degrees * kPi / 180;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Both anchors sit at the parent's centre, so the anchored position counts from there and
// sizeDelta is the full size rather than a difference from the parent's size.
json Rect(Point at, double width, double height, Point pivot = {0.5, 0.5}) {
    return {{"anchorMin", Vec(0.5, 0.5)},
            {"anchorMax", Vec(0.5, 0.5)},
            {"pivot", Vec(pivot.x, pivot.y)},
            {"anchoredPosition", Vec(at.x, at.y)},
            {"sizeDelta", Vec(width, height)}};
}

// An object placed at `at` (z = 0 unless given), turned by zRotation.
json Object(const std::string& name, const std::string& tag, Point at = {}, double zRotation = 0,
            double z = 0) {
    json o = {{"name", name}, {"tag", tag}, {"position", Vec(at.x, at.y, z)}};
    // The rotation key is left out for an unturned object. The two empty arrays below are written
    // in any case, so callers can append to them and the output has them even when nothing is
    // added.
    if (zRotation != 0) o["rotation"] = Vec(0, 0, zRotation);
    o["components"] = json::array();
    o["children"] = json::array();
    return o;
}

json Colour(double r, double g, double b, double a) {
    return json::array({r, g, b, a});
}

// The guide is drawn with the same pictures as the fill, so this grey with low alpha is what sets
// an untraced stroke apart from a traced one.
const json kGuideColour = Colour(0.55, 0.57, 0.62, 0.35);
const json kLabelColour = Colour(0.2, 0.2, 0.25, 1);
// Dark enough to read on the faint guide and on every crayon's fill.
const json kArrowColour = Colour(0.16, 0.2, 0.42, 0.85);

// Shared by the fill, which starts at amount 0, and by the guide, which passes 1 and then changes
// the image type. The fill origin's number has a meaning that depends on the fill method, so the
// two must come from the same layout. Raycasts are off so that the picture does not take pointer
// events.
json FillImage(const PathLayout& p, const AssetPaths& assets, json colour, double amount) {
    json image = {{"type", "Image"}, {"color", std::move(colour)}, {"raycastTarget", false}};
    switch (p.fill) {
        case FillKind::Linear:
            // No sprite: a plain bar of the colour.
            image["imageType"] = "Filled";
            image["fillMethod"] = "Vertical";
            break;
        case FillKind::Radial:
            image["sprite"] = {{"sprite", assets.Picture(p.picture)}};
            image["imageType"] = "Filled";
            image["fillMethod"] = "Radial360";
            image["fillClockwise"] = p.fillClockwise;
            break;
        case FillKind::Point:
            // A dot reuses the badge picture, stretched to the stroke's width by the rectangle its
            // caller sets.
            image["sprite"] = {{"sprite", assets.badgeSprite}};
            image["imageType"] = "Filled";
            image["fillMethod"] = "Radial360";
            break;
    }
    image["fillOrigin"] = p.fillOrigin;
    image["fillAmount"] = R4(amount);
    return image;
}

json PathFields(const PathLayout& p) {
    // Indexed by the value of FillKind, so the order here must follow the enum: Radial 0, Linear
    // 1, Point 2. A new kind needs an entry in the same place.
    static const char* const kMethods[] = {"Radial", "Linear", "Point"};
    return {{"fillMethod", kMethods[static_cast<int>(p.fill)]},
            {"type", p.verticalType ? "Vertical" : "Horizontal"},
            {"offset", R4(p.offset)},
            {"flip", p.flip},
            {"completeOffset", R4(p.completeOffset)},
            {"quarterRestriction", p.quarterRestriction},
            {"radialAngleOffset", R4(p.radialAngleOffset)},
            {"completed", false}};
}

// The badge is named and labelled with the stroke's 1-based order. It is meant for a parent in
// unturned axes, because its place in the layout is measured that way; PathObject supplies one
// that cancels the path's turn.
json Badge(const PathLayout& p, const LayoutSettings& settings, double scale,
           const AssetPaths& assets) {
    const double size = settings.badgeSize * scale;
    json badge = Object(std::to_string(p.order), contract::kNumberTag, p.badge);
    badge["rect"] = Rect(p.badge, size, size);
    // In nlohmann/json a braced list becomes an object when all its elements are pairs led by a
    // string, and an array otherwise, so the depth of the braces decides the output's structure.
    // The explicit array call keeps the component list an array.
    badge["components"] = json::array(
        {{{"type", "Image"},
          {"sprite", {{"sprite", assets.badgeSprite}}},
          {"color", Colour(1, 1, 1, 1)},
          {"raycastTarget", false}},
         {{"type", "Animator"}, {"controller", {{"animator", assets.BadgeController()}}}}});
    json label = Object("Label", "Untagged");
    // The label covers the whole badge, so centred text sits in its middle. A badge of 20 units
    // gets font size 14. As a child it also follows the badge's scale when that is animated.
    label["rect"] = Rect({}, size, size);
    label["components"] = json::array({{{"type", "Text"},
                                        {"text", std::to_string(p.order)},
                                        {"fontSize", std::lround(size * 0.7)},
                                        {"alignment", "MiddleCenter"},
                                        {"color", kLabelColour},
                                        {"raycastTarget", false}}});
    badge["children"].push_back(std::move(label));
    return badge;
}

// Builds one stroke's object with its fill, arrows, start, numbers and body, in that order; later
// siblings are drawn over earlier ones. The object itself carries the stroke's rotation, so the
// fill can run along a local axis, and children laid out in unturned axes have to cancel it.
json PathObject(const PathLayout& p, bool first, const LayoutSettings& settings, double scale,
                const AssetPaths& assets) {
    json o = Object(p.name, contract::kPathTag, p.position, p.zRotation);
    o["rect"] = Rect(p.position, p.rectWidth, p.rectHeight);
    o["components"].push_back({{"type", contract::kPathScript}, {"fields", PathFields(p)}});

    // Sits exactly on the path object and adds the fill's own turn, which is nonzero for arcs that
    // do not start on a cardinal angle. Amount 0 means nothing of the white fill shows at first.
    json fill = Object(contract::kFillObject, contract::kFillTag, {}, p.fillRotation);
    fill["rect"] = Rect({}, p.rectWidth, p.rectHeight);
    fill["components"].push_back(FillImage(p, assets, Colour(1, 1, 1, 1), 0));
    o["children"].push_back(std::move(fill));

    // Above the fill so they stay readable as it grows; below the badges.
    // Unturned like Numbers, so each arrow's turn is its own direction.
    json arrows = Object(contract::kArrowsObject, "Untagged", {}, -p.zRotation);
    // The arrows are present but switched off, so a new template shows none until something
    // activates this object.
    arrows["active"] = false;
    const double arrowSize = settings.arrowSize * scale;
    for (size_t i = 0; i < p.arrows.size(); ++i) {
        const ArrowMark& mark = p.arrows[i];
        // The mark's direction is used directly as the rotation, which relies on an arrow picture
        // that points right when unturned.
        json arrow = Object("Arrow-" + std::to_string(i + 1), "Untagged", mark.at, mark.degrees);
        arrow["rect"] = Rect(mark.at, arrowSize, arrowSize);
        arrow["components"].push_back({{"type", "Image"},
                                       {"sprite", {{"sprite", assets.ArrowPicture()}}},
                                       {"color", kArrowColour},
                                       {"raycastTarget", false}});
        arrows["children"].push_back(std::move(arrow));
    }
    o["children"].push_back(std::move(arrows));

    // Nearer the camera than every body collider, so a press there finds the start.
    json start =
        Object(contract::kStartObject, contract::kStartTag, Turned(p.start, -p.zRotation), 0, -1);
    // The start hangs directly on the turned object, so its offset was turned back instead: for a
    // line to the right with rotation 90, an offset of (-50, 0) becomes (0, 50), the local top.
    // The collider is enabled for the first stroke alone; the others begin disabled.
    start["components"].push_back({{"type", "CircleCollider2D"},
                                   {"enabled", first},
                                   {"radius", R4(settings.startRadius * scale)}});
    o["children"].push_back(std::move(start));

    // Numbers and Body turn back, so their contents are placed in unturned axes
    // and the badge labels stay upright.
    json numbers = Object(contract::kNumbersObject, "Untagged", {}, -p.zRotation);
    numbers["children"].push_back(Badge(p, settings, scale, assets));
    o["children"].push_back(std::move(numbers));

    json body = Object(contract::kBodyObject, contract::kColliderTag, {}, -p.zRotation);
    // One object carries all the circles of the band, told apart by their offsets. The offsets are
    // in unturned axes, which hold here because the body cancels the path's rotation.
    for (const Point& c : p.body)
        body["components"].push_back({{"type", "CircleCollider2D"},
                                      {"offset", Vec(c.x, c.y)},
                                      {"radius", R4(settings.bandRadius * scale)}});
    o["children"].push_back(std::move(body));
    return o;
}

// The guide is not a child of the path object, so it adds the path's and the fill's rotation
// itself to lie exactly under the fill.
json GuideObject(const PathLayout& p, const AssetPaths& assets) {
    json o = Object("Guide-" + std::to_string(p.order), "Untagged", p.position,
                    p.zRotation + p.fillRotation);
    o["rect"] = Rect(p.position, p.rectWidth, p.rectHeight);
    // The stroke's own picture, whole.
    json image = FillImage(p, assets, kGuideColour, 1);
    // Replaces Filled, so the whole picture shows regardless of the fill settings left in the
    // image.
    image["imageType"] = "Simple";
    o["components"].push_back(std::move(image));
    return o;
}

// [time, value] keys of the hand moving along the stroke `repeats` times, each
// pass resting at the start and at the end; the hand hides at the clip's end.
struct HandKeys {
    // Both lists get a key at the same times, so they stay parallel and describe one point
    // together.
    json x = json::array(), y = json::array();
    double length = 0;
};

HandKeys HandMotion(const Stroke& s) {
    constexpr int kRepeats = 2;
    constexpr double kRestStart = 0.35, kRestEnd = 0.35, kUnitsPerSecond = 90;
    // The speed is constant within limits: a stroke of 140 units takes about 1.56 s, while a dot
    // or a short stroke takes 0.6 s and a very long one 2.5 s.
    const double travel = std::clamp(s.Length() / kUnitsPerSecond, 0.6, 2.5);
    // A line needs just its two ends. An arc gets a key at least every 10 degrees, so 305 degrees
    // make 31 steps, which keeps the hand close to the curve between keys.
    const int steps = s.kind == StrokeKind::Arc
                          ? std::max(2, static_cast<int>(std::ceil(s.sweepDegrees / 10)))
                          : 1;
    HandKeys k;
    double t = 0;
    auto key = [&k](double time, Point p) {
        k.x.push_back(json::array({R4(time), R4(p.x)}));
        k.y.push_back(json::array({R4(time), R4(p.y)}));
    };
    for (int pass = 0; pass < kRepeats; ++pass) {
        // This key and the first one of the loop below hold the same point 0.35 s apart, which
        // makes the rest at the start. The last key of the pass does the same for the end, and the
        // next pass begins at that very time.
        key(t, s.Start());
        t += kRestStart;
        for (int i = 0; i <= steps; ++i)
            key(t + travel * i / steps, s.At(static_cast<double>(i) / steps));
        t += travel + kRestEnd;
        key(t, s.End());
    }
    k.length = R4(t);
    return k;
}

json Curve(const std::string& path, const std::string& property, json keys) {
    json c = {{"property", property}, {"keys", std::move(keys)}};
    // A curve without a path acts on the object that holds the animator, as the badge curves do,
    // so the key is left out rather than written empty.
    if (!path.empty()) c["path"] = path;
    return c;
}

json Pulse(double length, double peak) {
    return json::array({json::array({0, 1}), json::array({R4(length / 4), peak}),
                        json::array({R4(length / 2), 1}),
                        json::array({R4(length * 3 / 4), R4(1 + (peak - 1) * 0.6)}),
                        json::array({R4(length), 1})});
}

}  // namespace

json BuildTemplate(const ShapeLayout& shape, const LayoutSettings& settings,
                   const AssetPaths& assets) {
    json root = Object(shape.name, "Untagged");
    // Children keep template units, and this scale alone turns them into world units: 280 units at
    // 0.04 are 11.2.
    root["scale"] = Vec(settings.rootScale, settings.rootScale, 1);
    root["rect"] = Rect({}, shape.width, shape.height);
    json paths = json::array();
    // References to the path objects by their place in the tree, in tracing order. The names must
    // match those the loop below gives the objects, which holds because both use the layout's name
    // and the same parent name.
    for (const PathLayout& p : shape.paths)
        paths.push_back({{"object", shape.name + "/" + contract::kPathsObject + "/" + p.name}});
    root["components"] =
        json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                     {{"type", contract::kShapeScript},
                      {"fields",
                       {{"paths", std::move(paths)},
                        {"completed", false},
                        {"strokeWidth", R4(settings.strokeWidth * shape.scale)},
                        {"startRadius", R4(settings.startRadius * shape.scale)},
                        {"bandRadius", R4(settings.bandRadius * shape.scale)},
                        {"contentMin", Vec(shape.contentMin.x, shape.contentMin.y)},
                        {"contentMax", Vec(shape.contentMax.x, shape.contentMax.y)}}}},
                     {{"type", "Animator"},
                      {"controller", {{"animator", assets.ShapeController(shape.name)}}}}});

    json guide = Object(contract::kGuideObject, "Untagged");
    json pathsObject = Object(contract::kPathsObject, "Untagged");
    // Guides and paths go under two separate parents, so all guides lie below all paths even where
    // strokes cross.
    for (size_t i = 0; i < shape.paths.size(); ++i) {
        guide["children"].push_back(GuideObject(shape.paths[i], assets));
        pathsObject["children"].push_back(
            PathObject(shape.paths[i], i == 0, settings, shape.scale, assets));
    }

    const double handSize = 0.45 * shape.scale;
    // Layout strokes are already measured from the root's origin, so the first start can be used
    // as it stands. A shape without strokes puts the hand at the origin.
    const Point handAt = shape.paths.empty() ? Point{} : shape.paths.front().stroke.Start();
    json hand = Object(contract::kTracingHandObject, "Untagged", handAt);
    // Hidden in the template; the clips of the shape's controller switch it on and off.
    hand["active"] = false;
    // The fingertip (near the top, left of the middle) is the point the hand shows.
    hand["rect"] = Rect(handAt, handSize * 0.8, handSize, {0.4, 0.95});
    hand["components"].push_back({{"type", "Image"},
                                  {"sprite", {{"sprite", assets.handSprite}}},
                                  {"color", Colour(1, 1, 1, 1)},
                                  {"preserveAspect", true},
                                  {"raycastTarget", false}});

    // The order sets what covers what: the guide lowest, then the paths, then the hand above both.
    root["children"] = json::array({std::move(guide), std::move(pathsObject), std::move(hand),
                                    Object(contract::kShapeColliderObject, "Untagged")});
    return {{"objects", json::array({std::move(root)})}};
}

json BuildShapeController(const ShapeLayout& shape) {
    json parameters = json::array({{{"name", shape.name}, {"type", "trigger"}}});
    json states = json::array();
    json transitions = json::array();

    // A clip of length 0 with a single key, whose job is to switch the hand off whenever this
    // state is entered.
    states.push_back({{"name", "Idle"},
                      {"clip",
                       {{"name", "Idle"},
                        {"length", 0},
                        {"curves", json::array({Curve(contract::kTracingHandObject, "active",
                                                      json::array({json::array({0, 0})}))})}}}});
    // Starts from any state, so completion also interrupts a hand that is still moving.
    transitions.push_back({{"from", "Any State"},
                           {"to", "Completed"},
                           {"conditions", {{{"if", contract::kCompletedParameter}}}}});

    for (const PathLayout& p : shape.paths) {
        const std::string hand = contract::HandParameter(shape.name, p.name);
        // A bool: the controller sets it when the hand starts over this stroke
        // and clears it when the child starts tracing, which stops the hand.
        parameters.push_back({{"name", hand}, {"type", "bool"}});
        HandKeys keys = HandMotion(p.stroke);
        // On from the start of the clip and off at its end, the same moment as the last position
        // key.
        json active = json::array({json::array({0, 1}), json::array({keys.length, 0})});
        // The hand is a direct child of the root, so the stroke's coordinates serve as its local
        // position without conversion.
        states.push_back(
            {{"name", hand},
             {"clip",
              {{"name", hand},
               {"length", keys.length},
               {"curves",
                json::array(
                    {Curve(contract::kTracingHandObject, "active", std::move(active)),
                     Curve(contract::kTracingHandObject, "localPosition.x", std::move(keys.x)),
                     Curve(contract::kTracingHandObject, "localPosition.y",
                           std::move(keys.y))})}}}});
        // The trigger named like the shape, and the stroke's own flag.
        transitions.push_back({{"from", "Any State"},
                               {"to", hand},
                               {"conditions", {{{"if", shape.name}}, {{"if", hand}}}},
                               {"canTransitionToSelf", true}});
        // Two ways back to Idle: this one when the flag is cleared during the motion, and the next
        // when the clip has run through, as exit time 1 is the normalised end of the clip.
        transitions.push_back(
            {{"from", hand}, {"to", "Idle"}, {"conditions", {{{"ifNot", hand}}}}});
        transitions.push_back({{"from", hand}, {"to", "Idle"}, {"exitTime", 1}});
    }
    parameters.push_back({{"name", contract::kCompletedParameter}, {"type", "trigger"}});

    constexpr double kPulse = 0.6;
    // Guide and paths pulse with the same keys so they stay aligned, and the hand is hidden. No
    // transition starts from this state by name, so it is left through those from Any State.
    states.push_back(
        {{"name", "Completed"},
         {"clip",
          {{"name", "Completed"},
           {"length", kPulse},
           {"curves",
            json::array(
                {Curve(contract::kTracingHandObject, "active", json::array({json::array({0, 0})})),
                 Curve(contract::kPathsObject, "localScale.x", Pulse(kPulse, 1.12)),
                 Curve(contract::kPathsObject, "localScale.y", Pulse(kPulse, 1.12)),
                 Curve(contract::kGuideObject, "localScale.x", Pulse(kPulse, 1.12)),
                 Curve(contract::kGuideObject, "localScale.y", Pulse(kPulse, 1.12))})}}}});

    return {{"parameters", std::move(parameters)},
            {"states", std::move(states)},
            {"defaultState", "Idle"},
            {"transitions", std::move(transitions)}};
}

json BuildBadgeController() {
    // Idle writes scale 1 explicitly, so a badge deselected in the middle of a beat goes back to
    // its normal size.
    auto rest = json::array({json::array({0, 1})});
    constexpr double kBeat = 0.8;
    // The bool alone moves the badge between its two states, and the selected clip loops for as
    // long as it stays set. Within a beat of 0.8 s the scale peaks at 1.2 after 0.2 s and at 1.12
    // after 0.6 s.
    return {{"parameters", {{{"name", contract::kSelectParameter}, {"type", "bool"}}}},
            {"states",
             {{{"name", "Idle"},
               {"clip",
                {{"name", "Idle"},
                 {"length", 0},
                 {"curves", {Curve("", "localScale.x", rest), Curve("", "localScale.y", rest)}}}}},
              {{"name", "Selected"},
               {"clip",
                {{"name", "Selected"},
                 {"length", kBeat},
                 {"loop", true},
                 {"curves",
                  {Curve("", "localScale.x", Pulse(kBeat, 1.2)),
                   Curve("", "localScale.y", Pulse(kBeat, 1.2))}}}}}}},
            {"defaultState", "Idle"},
            {"transitions",
             {{{"from", "Idle"},
               {"to", "Selected"},
               {"conditions", {{{"if", contract::kSelectParameter}}}}},
              {{"from", "Selected"},
               {"to", "Idle"},
               {"conditions", {{{"ifNot", contract::kSelectParameter}}}}}}}};
}

}  // namespace shapegen
