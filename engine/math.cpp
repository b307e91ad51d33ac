/*
 * Composes, applies, inverts and builds the affine matrices behind transforms. Points are treated
 * as columns, so in a product the right-hand matrix acts first. The transforms and InverseAffine
 * never read the bottom row and count on it being 0 0 0 1.
 */
#include "engine/math.h"

namespace engine {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
            r.At(row, col) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation column, so an offset turns and scales but does not move.
Vec3 Mat4::TransformVector(Vec3 v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Invert the 3x3 part by cofactors, then the translation.
    float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    // r is still the identity here; a scale of 0 on one axis makes det 0 and would otherwise
    // divide by zero.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.At(0, 0) = (e * i - f * h) * inv;
    r.At(0, 1) = (c * h - b * i) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = (f * g - d * i) * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = (c * d - a * f) * inv;
    r.At(2, 0) = (d * h - e * g) * inv;
    r.At(2, 1) = (b * g - a * h) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
    // Needs the finished 3x3 part: the new translation is the old one put through it and negated.
    // Scale 2 with translation 6 inverts to scale 0.5 with translation -3.
    Vec3 it = r.TransformVector(t);
    r.At(0, 3) = -it.x;
    r.At(1, 3) = -it.y;
    r.At(2, 3) = -it.z;
    return r;
}

Mat4 Mat4::Trs(Vec3 p, Vec3 e, Vec3 s) {
    // A turn in the plane of axes a and b (x = 0, y = 1, z = 2), from a towards b.
    auto turn = [](int a, int b, float deg) {
        Mat4 m;
        // For turn(0, 1, 90), c is about 0 and sn is 1, so (1, 0, 0) goes to (0, 1, 0).
        float c = std::cos(deg * kDegToRad), sn = std::sin(deg * kDegToRad);
        m.At(a, a) = c;
        m.At(a, b) = -sn;
        m.At(b, a) = sn;
        m.At(b, b) = c;
        return m;
    };
    Mat4 scale;
    scale.At(0, 0) = s.x;
    scale.At(1, 1) = s.y;
    scale.At(2, 2) = s.z;
    Mat4 t;
    t.At(0, 3) = p.x;
    t.At(1, 3) = p.y;
    t.At(2, 3) = p.z;
    // Without rotation the identity stands in, which saves the trigonometry and two products.
    Mat4 rot = (e.x == 0 && e.y == 0 && e.z == 0)
                   ? Mat4{}
                   : turn(2, 0, e.y) * turn(1, 2, e.x) * turn(0, 1, e.z);
    return t * rot * scale;
}

}  // namespace engine
