/*
 * Draws each picture by filling shapes into a fresh image, back to front, so later fills cover
 * earlier ones. A shape is a function of x and y giving a distance, negative inside, which is why
 * shapes can be joined, cut and grown before they are filled. Outlines come from this: a grown
 * copy is filled in a darker colour first, and the part left uncovered is the rim. Crayon and
 * balloon measures are mostly fractions of width and height, with y running downwards.
 */
#include "tools/baker/ui_shapes.h"

#include <algorithm>
#include <cmath>

#include "tools/baker/draw.h"

namespace baker {

namespace {

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr float kPi = 3.14159265f;

// Light from the upper left across a cylinder lying along y: brightest a
// little left of the middle, darker towards both sides.
Paint CylinderShade(Rgba colour, float left, float right) {
    return [colour, left, right](float x, float) {
        const float u = std::clamp((x - left) / (right - left), 0.0f, 1.0f);  // 0..1 across
        // Peaks at u = 0.38, where the factor is 0.72 + 0.38 = 1.10. It falls to about 0.90 at the
        // left edge and 0.65 at the right.
        const float light = std::cos((u - 0.38f) * kPi * 0.9f);
        return Scaled(colour, 0.72f + 0.38f * light);
    };
}

}  // namespace

Image MakeCrayon(Rgba colour, int width, int height) {
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = w * 0.16f, right = w * 0.84f, mid = w / 2;
    const float tipTop = h * 0.06f, coneBottom = h * 0.27f, bottom = h * 0.97f;
    const float tipHalf = w * 0.09f;

    // Starts 2 pixels above the cone's base so the two overlap and no gap shows at the joint.
    const Shape body = RoundedRect(left, coneBottom - 2, right, bottom, w * 0.1f);
    // The polygon ends in a flat cut and the circle rounds it off; the circle's top lies exactly
    // at tipTop.
    const Shape cone = Union(ConvexPolygon({{left + w * 0.06f, coneBottom},
                                            {mid - tipHalf, tipTop + tipHalf * 0.6f},
                                            {mid + tipHalf, tipTop + tipHalf * 0.6f},
                                            {right - w * 0.06f, coneBottom}}),
                             Circle({mid, tipTop + tipHalf}, tipHalf));
    const Shape whole = Union(body, cone);
    const Rgba rim = Scaled(colour, 0.5f);

    // Grown by 3% of the width, about 1.9 pixels at width 64, and painted first so that only this
    // border stays visible.
    FillShape(img, Grown(whole, w * 0.03f), SolidPaint(rim));
    FillShape(img, cone, CylinderShade(Scaled(colour, 0.9f), left, right));
    FillShape(img, body, CylinderShade(colour, left, right));
    // Paper wrapper: a darker band with two light stripes at each end.
    const float wrapTop = h * 0.40f, wrapBottom = h * 0.88f;
    // The band spans the full width and is cut to the body's outline. It reuses the body's left
    // and right, so the shading lines up.
    FillShape(img, Intersection(body, RoundedRect(0, wrapTop, w, wrapBottom, 0)),
              CylinderShade(Scaled(colour, 0.78f), left, right));
    const float stripe = h * 0.012f;
    // These are the stripes' centre lines, 3 and 6 stripe heights in from each end of the wrapper.
    for (float y : {wrapTop + stripe * 3, wrapTop + stripe * 6, wrapBottom - stripe * 6,
                    wrapBottom - stripe * 3}) {
        FillShape(img, Intersection(body, RoundedRect(0, y - stripe / 2, w, y + stripe / 2, 0)),
                  CylinderShade(Mixed(colour, kWhite, 0.55f), left, right));
    }
    return img;
}

Image MakeBalloon(Rgba colour, int width, int height) {
    Image img(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Point centre{w / 2, h * 0.38f};
    const float rx = w * 0.4f, ry = h * 0.34f;
    // The knot begins 2 pixels inside the ellipse's lower end, so body and knot stay joined.
    const float knotTop = centre.y + ry - 2, knotBottom = knotTop + h * 0.05f;

    // The string sways a little on its way down.
    std::vector<Point> string;
    // Seventeen points trace one full sine wave, so the string starts and ends on the centre line
    // and swings 5% of the width to each side.
    for (int i = 0; i <= 16; ++i) {
        const float t = i / 16.0f;
        string.push_back(
            {w / 2 + std::sin(t * kPi * 2) * w * 0.05f, knotBottom + t * (h * 0.98f - knotBottom)});
    }
    FillShape(img, Polyline(string, std::max(1.0f, w * 0.012f)),
              SolidPaint({0.45f, 0.45f, 0.45f, 1}));

    const Shape knot = ConvexPolygon({{w / 2 - w * 0.06f, knotBottom},
                                      {w / 2, knotTop - h * 0.02f},
                                      {w / 2 + w * 0.06f, knotBottom}});
    const Shape body = Ellipse(centre, rx, ry);
    const Rgba rim = Scaled(colour, 0.55f);
    // Growing the union gives body and knot one shared outline. The knot is filled before the
    // body, which then hides its upper point.
    FillShape(img, Grown(Union(body, knot), w * 0.02f), SolidPaint(rim));
    FillShape(img, knot, SolidPaint(Scaled(colour, 0.8f)));
    // Lit from the upper left: lighter there, darker towards the far rim.
    const Point light{centre.x - rx * 0.4f, centre.y - ry * 0.45f};
    FillShape(img, body, [=](float x, float y) {
        // Distance is counted in radii, so the shading follows the ellipse. The factor runs from
        // 1.18 at the light down to 1.18 - 0.42 * 1.4 = 0.592, where the cap holds it.
        const float d = std::hypot((x - light.x) / rx, (y - light.y) / ry);
        return Scaled(colour, 1.18f - 0.42f * std::min(d, 1.4f));
    });
    FillShape(img, Ellipse({centre.x - rx * 0.45f, centre.y - ry * 0.45f}, rx * 0.13f, ry * 0.22f),
              SolidPaint({1, 1, 1, 0.55f}));
    return img;
}

Image MakeCircle(int size) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    FillShape(img, Circle({s / 2, s / 2}, s / 2 - 1), SolidPaint(kWhite));
    return img;
}

Image MakeRing(int size, float thickness) {
    Image img(size, size);
    const float s = static_cast<float>(size);
    // Places the centre line so that the outer edge stays 1 pixel inside the image: size 128 and
    // thickness 10 give radius 58, with the band from 53 to 63.
    const float r = s / 2 - 1 - thickness / 2;
    const Shape circle = Circle({s / 2, s / 2}, r);
    FillShape(
        img,
        [circle, thickness](float x, float y) { return std::abs(circle(x, y)) - thickness / 2; },
        SolidPaint(kWhite));
    return img;
}

Image MakeSoftDot(int size) {
    Image img(size, size);
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from the pixel's centre, hence the 0.5; d is 0 in the middle and 1 at the
            // rim.
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            // Corners beyond the rim are held at zero. Squaring t makes the fade level out at the
            // rim: d = 0.5 gives 0.75, then alpha 0.5625.
            const float t = std::max(0.0f, 1.0f - d * d);
            const float a = t * t;
            // Written directly as premultiplied white, so each colour channel equals alpha.
            img.At(x, y) = {a, a, a, a};
        }
    return img;
}

Image MakePanel(int width, int height, float radius) {
    Image img(width, height);
    FillShape(img, RoundedRect(1, 1, width - 1.0f, height - 1.0f, radius), SolidPaint(kWhite));
    return img;
}

Image MakeBarBackground(int width, int height) {
    Image img(width, height);
    // Half the height left after the 1-pixel border, so the ends are full half circles: height 40
    // gives 19.
    const float r = height / 2.0f - 1;
    const Shape outer = RoundedRect(1, 1, width - 1.0f, height - 1.0f, r);
    FillShape(img, outer, SolidPaint({0.55f, 0.55f, 0.6f, 1}));
    // The rim is a tenth of the height but at least 2 pixels; height 40 gives 4.
    const float inset = std::max(2.0f, height * 0.1f);
    FillShape(img, Grown(outer, -inset), SolidPaint({0.88f, 0.88f, 0.9f, 1}));
    return img;
}

Image MakeBarFill(int width, int height) {
    Image img(width, height);
    // Same outline as the outer shape of MakeBarBackground, so at equal size the two line up, rim
    // included.
    FillShape(img, RoundedRect(1, 1, width - 1.0f, height - 1.0f, height / 2.0f - 1),
              SolidPaint(kWhite));
    return img;
}

}  // namespace baker
