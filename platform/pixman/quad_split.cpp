/*
 * Sorts an indexed triangle list into axis-aligned rectangles and runs of other triangles, and
 * derives the map from positions to texels. SplitQuads tries six indices at a time as a rectangle
 * and reports the stretches between rectangles as index ranges, which have the form SplitRuns
 * takes to group triangles by colour and map. Both call back in list order, so overlapping shapes
 * keep their drawing order. A texture width of 0 means untextured. Indices are not checked against
 * a vertex count.
 */
#include "platform/pixman/quad_split.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Whether the run's map puts the triangle's corners on their own texels, to
// a small part of a texel: then the triangle shows the run's picture and is
// filled with it. Filled apart, the two triangles of a turned rectangle leave
// a line along their shared edge, and float corners seldom give them equal maps.
bool MapFits(const double* m, const engine::DrawVertex* const (&corners)[3], int texW, int texH) {
    constexpr double kTexels = 1.0 / 64;
    for (const engine::DrawVertex* p : corners) {
        const double x = p->position.x, y = p->position.y;
        if (std::fabs(m[0] * x + m[1] * y + m[2] - p->uv.x * texW) > kTexels ||
            std::fabs(m[3] * x + m[4] * y + m[5] - p->uv.y * texH) > kTexels)
            return false;
    }
    return true;
}

// Accepts a coordinate within a thousandth of a whole texel: 0.25 of 64 is texel 16 and passes,
// 0.26 is 16.64 and fails.
bool OnTexel(float uv, int size) {
    if (size == 0) return true;
    float t = uv * static_cast<float>(size);
    return std::fabs(t - std::round(t)) < 1e-3f;
}

// Fills q only on success. Indices 0 1 2, 0 2 3 add corner 3 and leave out corner 1, so 1 and 3
// must lie diagonally.
bool MakeQuad(const engine::DrawVertex* v, const uint32_t* t, int texW, int texH, RectQuad& q) {
    // The four corners: the first triangle's, plus the one vertex the second adds.
    uint32_t corner[4] = {t[0], t[1], t[2], 0};
    int added = 0;
    for (int i = 3; i < 6; ++i) {
        if (t[i] == t[0] || t[i] == t[1] || t[i] == t[2]) continue;
        corner[3] = t[i];
        ++added;
    }
    // Uses are counted, not distinct vertices, so a second triangle 0 3 3 gives 2 and is refused.
    if (added != 1 || t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) return false;
    // The second triangle leaves out one of the first three; the two left-out
    // corners must be diagonal for the pair to cover the rectangle.
    uint32_t leftOut = corner[0];
    int shared = 0;
    for (int k = 0; k < 3; ++k) {
        bool inSecond = t[3] == corner[k] || t[4] == corner[k] || t[5] == corner[k];
        if (inSecond)
            ++shared;
        else
            leftOut = corner[k];
    }
    // A second triangle such as 0 0 3 shares only one corner and has no area.
    if (shared != 2) return false;

    const engine::DrawVertex& a = v[corner[0]];
    // Equal entries mean the second slot is still free; a third distinct x or y rules out an
    // axis-aligned rectangle. The comparison is exact.
    float xs[2] = {a.position.x, a.position.x}, ys[2] = {a.position.y, a.position.y};
    for (int k = 1; k < 4; ++k) {
        const engine::Vec2 p = v[corner[k]].position;
        if (p.x != xs[0] && p.x != xs[1]) {
            if (xs[0] != xs[1]) return false;
            xs[1] = p.x;
        }
        if (p.y != ys[0] && p.y != ys[1]) {
            if (ys[0] != ys[1]) return false;
            ys[1] = p.y;
        }
    }
    if (xs[0] == xs[1] || ys[0] == ys[1]) return false;
    if (xs[0] > xs[1]) std::swap(xs[0], xs[1]);
    if (ys[0] > ys[1]) std::swap(ys[0], ys[1]);
    // Each corner once; u follows x only, v follows y only; one colour.
    bool seen[4] = {false, false, false, false};
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    float us[2] = {0, 0}, vs[2] = {0, 0};
    // Every position now matches one of the two x and y values, so four different slots prove that
    // all corners are present.
    for (int k = 0; k < 4; ++k) {
        const engine::DrawVertex& c = v[corner[k]];
        if (!(c.color == a.color)) return false;
        int ix = c.position.x == xs[1] ? 1 : 0, iy = c.position.y == ys[1] ? 1 : 0;
        if (seen[iy * 2 + ix]) return false;
        seen[iy * 2 + ix] = true;
        if (texW != 0) {
            if (haveU[ix] && us[ix] != c.uv.x) return false;
            if (haveV[iy] && vs[iy] != c.uv.y) return false;
        }
        us[ix] = c.uv.x;
        vs[iy] = c.uv.y;
        haveU[ix] = haveV[iy] = true;
    }
    const engine::Vec2 lp = v[leftOut].position, cp = v[corner[3]].position;
    if (lp.x == cp.x || lp.y == cp.y) return false;  // left-out corners not diagonal
    if (texW != 0 && (us[0] == us[1] || vs[0] == vs[1])) return false;
    if (!OnTexel(us[0], texW) || !OnTexel(us[1], texW) || !OnTexel(vs[0], texH) ||
        !OnTexel(vs[1], texH))
        return false;
    // The positions are sorted but the texture coordinates stay with their edges, so a mirrored
    // picture has its first u greater than its second.
    q = {xs[0], ys[0], xs[1], ys[1], us[0], vs[0], us[1], vs[1], a.color};
    return true;
}

}  // namespace

void SplitQuads(const engine::DrawVertex* v, const uint32_t* indices, uint32_t indexCount, int texW,
                int texH, const std::function<void(const RectQuad&)>& onRect,
                const std::function<void(uint32_t, uint32_t)>& onTriangles) {
    // Triangles from runStart up to i are not yet reported. A failed test advances by one
    // triangle, so a rectangle may start at any of them: with nine indices, a loose triangle gives
    // onTriangles(0, 3) before onRect. One or two trailing indices are ignored.
    uint32_t runStart = 0, i = 0;
    RectQuad q;
    while (i + 3 <= indexCount) {
        if (i + 6 <= indexCount && MakeQuad(v, indices + i, texW, texH, q)) {
            if (i > runStart) onTriangles(runStart, i - runStart);
            onRect(q);
            i += 6;
            runStart = i;
        } else {
            i += 3;
        }
    }
    if (i > runStart) onTriangles(runStart, i - runStart);
}

// Solves each texel axis as a * x + b * y + c from the triangle's edges; d is twice its signed
// area. Corners (0,0), (10,0), (0,10) with u 0, 1, 0 on 20 texels give d = 100, a = 2, b = 0. A
// triangle with almost no area returns false and leaves m untouched.
bool TriangleMap(const engine::DrawVertex& p0, const engine::DrawVertex& p1,
                 const engine::DrawVertex& p2, int texW, int texH, double* m) {
    const double dx1 = p1.position.x - p0.position.x, dy1 = p1.position.y - p0.position.y;
    const double dx2 = p2.position.x - p0.position.x, dy2 = p2.position.y - p0.position.y;
    const double d = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(d) < 1e-9) return false;
    for (int axis = 0; axis < 2; ++axis) {
        const double size = axis == 0 ? texW : texH;
        const double t0 = (axis == 0 ? p0.uv.x : p0.uv.y) * size;
        const double dt1 = (axis == 0 ? p1.uv.x : p1.uv.y) * size - t0;
        const double dt2 = (axis == 0 ? p2.uv.x : p2.uv.y) * size - t0;
        const double a = (dt1 * dy2 - dt2 * dy1) / d;
        const double b = (dt2 * dx1 - dt1 * dx2) / d;
        m[axis * 3] = a;
        m[axis * 3 + 1] = b;
        m[axis * 3 + 2] = t0 - a * p0.position.x - b * p0.position.y;
    }
    return true;
}

// The run is the caller's storage, refilled for each callback, so its contents must be used before
// the callback returns. Its entries are positions in the whole index array, not relative to first.
void SplitRuns(const engine::DrawVertex* v, const uint32_t* indices, uint32_t first, uint32_t count,
               int texW, int texH, TriangleRun& run,
               const std::function<void(const TriangleRun&)>& onRun) {
    run.triangles.clear();
    for (uint32_t i = first; i + 2 < first + count; i += 3) {
        const engine::DrawVertex& a = v[indices[i]];
        const engine::DrawVertex& b = v[indices[i + 1]];
        const engine::DrawVertex& c = v[indices[i + 2]];
        double m[6] = {};
        // Triangles without area are skipped and do not end the current run.
        if (texW != 0 && !TriangleMap(a, b, c, texW, texH, m)) continue;
        if (texW == 0) {
            const double area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                (c.position.x - a.position.x) * (b.position.y - a.position.y);
            if (std::fabs(area) < 1e-9) continue;
        }
        // Each triangle is compared with the map of the run's first one, so small deviations
        // cannot add up along a run.
        if (!run.triangles.empty() &&
            (!(a.color == run.color) ||
             (texW != 0 && !MapFits(run.map, {&a, &b, &c}, texW, texH)))) {
            onRun(run);
            run.triangles.clear();
        }
        if (run.triangles.empty()) {
            // The first vertex alone gives the triangle's colour.
            run.color = a.color;
            std::copy(m, m + 6, run.map);
        }
        run.triangles.push_back(i);
    }
    if (!run.triangles.empty()) onRun(run);
}

}  // namespace platform
