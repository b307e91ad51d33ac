#include "sheets/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace sheets {
namespace {

using engine::Page;
using engine::PagePoint;
using shapegen::ShapeModel;
using shapegen::Stroke;
using shapegen::StrokeKind;

constexpr double kHeaderMm = 20;  // title and hint
constexpr double kFooterMm = 6;   // page number
constexpr double kBandGapMm = 5;  // between two shapes' bands
constexpr double kLabelMm = 12;   // room for the shape's name left of the rows
constexpr double kBadgeRadius = 2.1;
constexpr double kBadgeOffset = 3.4;  // from the stroke's start to its number
constexpr double kArrowAlong = 6;     // the hint's place along the stroke

struct Vec {
    double x = 0, y = 0;
};

Vec Normalised(Vec v, Vec fallback) {
    const double n = std::hypot(v.x, v.y);
    return n > 1e-9 ? Vec{v.x / n, v.y / n} : fallback;
}

// Where a model's strokes land on paper: model units scaled, y flipped.
struct Placement {
    double left = 0;      // page x of the model's x = 0
    double baseline = 0;  // page y of the model's y = 0
    double scale = 1;     // mm per model unit

    PagePoint Map(shapegen::Point p) const { return {left + p.x * scale, baseline - p.y * scale}; }
    // The stroke's direction on paper at t: its way of travel, y flipped.
    Vec Direction(const Stroke& s, double t) const {
        const shapegen::Point way = s.DirectionAt(t);
        return Normalised({way.x, -way.y}, {1, 0});
    }
};

// The vertical room every shape of the sheet needs, in model units.
struct Extent {
    double top = 0, bottom = 0, capHeight = 1;
    double Height() const { return top - bottom; }
};

struct DotStyle {
    double radius;
    double grey;
    double spacing;  // mm between dot centres
};

constexpr DotStyle kModelDots{0.55, 0.3, 2.2};
constexpr DotStyle kTraceDots{0.45, 0.62, 2.2};
constexpr DotStyle kFaintDots{0.4, 0.78, 2.0};

void AddDots(Page& page, const ShapeModel& shape, const Placement& at, const DotStyle& style) {
    engine::PageDots dots;
    dots.radius = style.radius;
    dots.grey = style.grey;
    for (const Stroke& s : shape.strokes) {
        if (s.kind == StrokeKind::Dot) {
            dots.centres.push_back(at.Map(s.centre));
            continue;
        }
        const double length = s.Length() * at.scale;
        const int steps = std::max(1, static_cast<int>(std::lround(length / style.spacing)));
        for (int i = 0; i <= steps; ++i)
            dots.centres.push_back(at.Map(s.At(static_cast<double>(i) / steps)));
    }
    page.dots.push_back(std::move(dots));
}

bool Overlaps(const std::vector<PagePoint>& taken, PagePoint p) {
    for (const PagePoint& q : taken)
        if (std::hypot(p.x - q.x, p.y - q.y) < 2 * kBadgeRadius + 0.4) return true;
    return false;
}

// Where a stroke's number goes from its start: behind the start and out to
// the side facing away from the shape, so each number sits by its own stroke
// (A's first number by the left leg, the second by the right).
Vec BadgeDirection(const Stroke& s, const Placement& at, PagePoint start, PagePoint centre) {
    // A dot has no direction: its number sits above and to the left.
    if (s.kind == StrokeKind::Dot) return Normalised({-1, -1}, {0, -1});
    const Vec d = at.Direction(s, 0);
    Vec side{-d.y, d.x};
    if (side.x * (start.x - centre.x) + side.y * (start.y - centre.y) < 0)
        side = {-side.x, -side.y};
    return Normalised({-d.x * 0.6 + side.x * 0.8, -d.y * 0.6 + side.y * 0.8}, {-d.x, -d.y});
}

// Numbered discs beside each stroke's start, and an arrow along it.
void AddStartHints(Page& page, const ShapeModel& shape, const Placement& at) {
    const shapegen::Bounds bounds = shapegen::BoundsOf(shape);
    const PagePoint centre =
        at.Map({(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2});
    std::vector<PagePoint> badges;
    for (size_t i = 0; i < shape.strokes.size(); ++i) {
        const Stroke& s = shape.strokes[i];
        const PagePoint start = at.Map(s.Start());
        const Vec back = BadgeDirection(s, at, start, centre);
        // Strokes that start together get their discs side by side.
        PagePoint badge{start.x + back.x * kBadgeOffset, start.y + back.y * kBadgeOffset};
        for (int turn = 1; turn < 12 && Overlaps(badges, badge); ++turn) {
            const double angle = (turn % 2 ? 1 : -1) * ((turn + 1) / 2) * 0.9;
            const double c = std::cos(angle), sn = std::sin(angle);
            const Vec v{back.x * c - back.y * sn, back.x * sn + back.y * c};
            badge = {start.x + v.x * kBadgeOffset, start.y + v.y * kBadgeOffset};
        }
        badges.push_back(badge);
        page.discs.push_back({badge, kBadgeRadius, 0.15});
        page.texts.push_back({{badge.x, badge.y + 1.1},
                              std::to_string(i + 1),
                              3.2,
                              1.0,
                              true,
                              engine::TextAlign::Centre});
        if (s.kind == StrokeKind::Dot) {
            page.discs.push_back({start, 1.0, 0.3});
            continue;
        }
        const double length = s.Length() * at.scale;
        const double t = std::min(0.4, kArrowAlong / length);
        const PagePoint p = at.Map(s.At(t));
        const Vec d = at.Direction(s, t);
        const Vec n{-d.y, d.x};
        const PagePoint tip{p.x + d.x * 1.4, p.y + d.y * 1.4};
        const PagePoint base{p.x - d.x * 1.2, p.y - d.y * 1.2};
        page.triangles.push_back({tip,
                                  {base.x + n.x * 1.1, base.y + n.y * 1.1},
                                  {base.x - n.x * 1.1, base.y - n.y * 1.1},
                                  0.45});
    }
}

// Cap line, dashed middle line and baseline across the writing width.
void AddGuides(Page& page, double left, double right, double baseline, double capMm) {
    page.lines.push_back({{left, baseline - capMm}, {right, baseline - capMm}, 0.25, 0, 0.7});
    page.lines.push_back(
        {{left, baseline - capMm / 2}, {right, baseline - capMm / 2}, 0.2, 1.5, 0.75});
    page.lines.push_back({{left, baseline}, {right, baseline}, 0.35, 0, 0.55});
}

struct Row {
    double top = 0, height = 0, padTop = 0, padBottom = 0;
};

// The scale and baseline that fit the sheet's extent into the row.
Placement FitRow(const Row& row, const Extent& extent) {
    Placement p;
    p.scale = (row.height - row.padTop - row.padBottom) / extent.Height();
    p.baseline = row.top + row.padTop + extent.top * p.scale;
    return p;
}

void LayoutBand(Page& page, const ShapeModel& shape, const Extent& extent, double top,
                double height, double left, double right) {
    const double content = height - kBandGapMm;
    const Row model{top, content * 0.46, 4.5, 1.5};
    const Row copy{model.top + model.height, content * 0.27, 2, 1};
    const Row free{copy.top + copy.height, content * 0.27, 2, 1};
    const shapegen::Bounds bounds = shapegen::BoundsOf(shape);
    const double writeLeft = left + kLabelMm;

    Placement at = FitRow(model, extent);
    AddGuides(page, writeLeft, right, at.baseline, extent.capHeight * at.scale);
    page.texts.push_back({{left, at.baseline}, shape.name, 6, 0.45, true, engine::TextAlign::Left});
    const double width = (bounds.maxX - bounds.minX) * at.scale;
    const double gap = std::max(6.0, 0.35 * extent.capHeight * at.scale);
    double cursor = writeLeft + 2;
    at.left = cursor - bounds.minX * at.scale;
    AddDots(page, shape, at, kModelDots);
    AddStartHints(page, shape, at);
    // Dots reach their radius past the strokes' ends.
    const double room = right - kModelDots.radius;
    for (cursor += width + gap; cursor + width <= room; cursor += width + gap) {
        at.left = cursor - bounds.minX * at.scale;
        AddDots(page, shape, at, kTraceDots);
    }

    Placement faint = FitRow(copy, extent);
    AddGuides(page, writeLeft, right, faint.baseline, extent.capHeight * faint.scale);
    faint.left = writeLeft + 2 - bounds.minX * faint.scale;
    AddDots(page, shape, faint, kFaintDots);

    const Placement last = FitRow(free, extent);
    AddGuides(page, writeLeft, right, last.baseline, extent.capHeight * last.scale);
}

Extent ExtentOf(const std::vector<const ShapeModel*>& shapes, double capHeight) {
    Extent e{capHeight, 0, capHeight};
    for (const ShapeModel* s : shapes) {
        const shapegen::Bounds b = shapegen::BoundsOf(*s);
        e.top = std::max(e.top, b.maxY);
        e.bottom = std::min(e.bottom, b.minY);
    }
    return e;
}

}  // namespace

SheetLayout LayoutSheet(const shapegen::ModelSet& models, const std::vector<std::string>& names,
                        engine::PaperSize paper) {
    SheetLayout out;
    out.document.paper = paper;
    out.document.title = kSheetTitle;
    std::vector<const ShapeModel*> shapes;
    for (const std::string& name : names) {
        auto it = std::find_if(models.shapes.begin(), models.shapes.end(),
                               [&](const ShapeModel& m) { return m.name == name; });
        if (it == models.shapes.end() || it->strokes.empty())
            out.missing.push_back(name);
        else
            shapes.push_back(&*it);
    }
    if (shapes.empty() || models.height <= 0) return out;

    const engine::PaperDimensions size = engine::PaperPoints(paper);
    const double W = size.WidthMm(), H = size.HeightMm();
    const double left = kMarginMm, right = W - kMarginMm;
    const double bandsTop = kMarginMm + kHeaderMm;
    const double bandHeight = (H - kMarginMm - kFooterMm - bandsTop) / kShapesPerPage;
    const Extent extent = ExtentOf(shapes, models.height);
    const size_t pages = (shapes.size() + kShapesPerPage - 1) / kShapesPerPage;

    for (size_t p = 0; p < pages; ++p) {
        Page page;
        page.texts.push_back(
            {{left, kMarginMm + 7}, kSheetTitle, 7, 0, true, engine::TextAlign::Left});
        page.texts.push_back(
            {{left, kMarginMm + 14}, kSheetHint, 3.6, 0.35, false, engine::TextAlign::Left});
        page.texts.push_back({{W / 2, H - kMarginMm},
                              "Page " + std::to_string(p + 1) + " of " + std::to_string(pages),
                              3.2,
                              0.45,
                              false,
                              engine::TextAlign::Centre});
        for (size_t b = 0; b < kShapesPerPage; ++b) {
            const size_t i = p * kShapesPerPage + b;
            if (i >= shapes.size()) break;
            LayoutBand(page, *shapes[i], extent, bandsTop + b * bandHeight, bandHeight, left,
                       right);
        }
        out.document.pages.push_back(std::move(page));
    }
    return out;
}

}  // namespace sheets
