// The sheet's content as plain data: pages, bands, numbered starts and
// direction hints, all inside the paper's margins, for both papers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sheets/sheet_layout.h"
#include "tests/kit/stroke_models.h"

namespace {

using engine::Page;
using engine::PaperSize;

const PaperSize kPapers[] = {PaperSize::A4, PaperSize::Letter};

// Names every shape in the shared models, so the margin test covers the whole set and not a
// sample.
std::vector<std::string> AllNames() {
    std::vector<std::string> names;
    for (const auto& s : testkit::Models().shapes) names.push_back(s.name);
    return names;
}

// Every point a page draws, with the room it takes around it.
template <class F>
void ForEachMark(const Page& page, F&& f) {
    // Lines and triangles count by their points alone, without stroke width. Dots and discs pass
    // their radius, so their outer edge is tested.
    for (const auto& l : page.lines) {
        f(l.from, 0.0);
        f(l.to, 0.0);
    }
    for (const auto& d : page.dots)
        for (const auto& c : d.centres) f(c, d.radius);
    for (const auto& t : page.triangles) {
        f(t.a, 0.0);
        f(t.b, 0.0);
        f(t.c, 0.0);
    }
    for (const auto& d : page.discs) f(d.centre, d.radius);
    // A text is checked at its anchor point only; how far its letters reach is not covered.
    for (const auto& t : page.texts) f(t.at, 0.0);
}

// The texts of a page that are a start number ("1", "2", ...), in order.
std::vector<std::string> Numbers(const Page& page) {
    // A first digit is not enough, since a shape's own label can be "7". Centred alignment and
    // grey 1.0 tell the badge numbers from such labels. The cast is there because isdigit is
    // undefined for negative char values.
    std::vector<std::string> out;
    for (const auto& t : page.texts)
        if (!t.text.empty() && std::isdigit(static_cast<unsigned char>(t.text[0])) &&
            t.align == engine::TextAlign::Centre && t.grey == 1.0)
            out.push_back(t.text);
    return out;
}

// V has the hard case for badges, two strokes starting at (0.5, 1.4). L has two strokes that meet
// at a corner and run in plain directions, which the arrow and dot tests use.
shapegen::ModelSet Fixture() {
    // Two strokes from one point and a dot: the badges must not cover each other.
    shapegen::ModelSet set;
    std::string error;
    const bool ok = shapegen::ReadModels(R"({"height": 1.4, "shapes": [
        {"name": "V", "strokes": [
          {"kind": "line", "from": [0.5, 1.4], "to": [0, 0]},
          {"kind": "line", "from": [0.5, 1.4], "to": [1, 0]},
          {"kind": "point", "at": [0.5, 0.2]}]},
        {"name": "L", "strokes": [
          {"kind": "line", "from": [0, 1.4], "to": [0, 0]},
          {"kind": "line", "from": [0, 0], "to": [0.8, 0]}]}]})",
                                         set, error);
    // Does not stop the test: a model text that fails to parse is reported here with its error,
    // and the set is returned as it is.
    EXPECT_TRUE(ok) << error;
    return set;
}

TEST(SheetLayout, PaperSizesAreTheStandardPoints) {
    EXPECT_EQ(engine::PaperPoints(PaperSize::A4).widthPt, 595);
    EXPECT_EQ(engine::PaperPoints(PaperSize::A4).heightPt, 842);
    EXPECT_EQ(engine::PaperPoints(PaperSize::Letter).widthPt, 612);
    EXPECT_EQ(engine::PaperPoints(PaperSize::Letter).heightPt, 792);
    // A point is 1/72 inch, so 595 points are about 209.9 mm, which needs the tolerance of 0.2;
    // 792 points are exactly 11 inches, or 279.4 mm.
    EXPECT_NEAR(engine::PaperPoints(PaperSize::A4).WidthMm(), 210, 0.2);
    EXPECT_NEAR(engine::PaperPoints(PaperSize::Letter).HeightMm(), 279.4, 0.1);
}

TEST(SheetLayout, EveryShapeStaysInsideTheMarginsOnBothPapers) {
    for (PaperSize paper : kPapers) {
        const sheets::SheetLayout layout =
            sheets::LayoutSheet(testkit::Models(), AllNames(), paper);
        // Without pages the loops below would check nothing and pass.
        ASSERT_FALSE(layout.document.pages.empty());
        const auto size = engine::PaperPoints(paper);
        // The hundredth of a millimetre absorbs rounding for marks that lie right on the margin.
        const double m = sheets::kMarginMm - 0.01;
        for (const Page& page : layout.document.pages)
            ForEachMark(page, [&](engine::PagePoint p, double r) {
                // The mark's radius is taken off on the near sides and added on the far ones, so a
                // dot centred inside the margin but reaching over it fails.
                EXPECT_GE(p.x - r, m) << engine::PaperName(paper);
                EXPECT_LE(p.x + r, size.WidthMm() - m) << engine::PaperName(paper);
                EXPECT_GE(p.y - r, m) << engine::PaperName(paper);
                EXPECT_LE(p.y + r, size.HeightMm() - m) << engine::PaperName(paper);
            });
    }
}

TEST(SheetLayout, ThreeShapesToAPageInTheOrderAsked) {
    // Four names fill one page with three and leave one for the second. They are out of
    // alphabetical order, so a layout that sorted them would fail.
    const std::vector<std::string> names{"C", "A", "7", "B"};
    const auto layout = sheets::LayoutSheet(testkit::Models(), names, PaperSize::A4);
    ASSERT_EQ(layout.document.pages.size(), 2u);
    EXPECT_EQ(layout.document.title, sheets::kSheetTitle);
    std::vector<std::string> labels;
    for (const Page& page : layout.document.pages)
        for (const auto& t : page.texts)
            if (t.size == 6) labels.push_back(t.text);
    EXPECT_EQ(labels, names);
    // The shape names sit top to bottom on their page.
    const auto& first = layout.document.pages[0].texts;
    std::vector<double> ys;
    for (const auto& t : first)
        if (t.size == 6) ys.push_back(t.at.y);
    // Guards the three indexed reads below.
    ASSERT_EQ(ys.size(), 3u);
    EXPECT_LT(ys[0], ys[1]);
    EXPECT_LT(ys[1], ys[2]);
}

TEST(SheetLayout, UnknownNamesAreLeftOutAndListed) {
    const auto some = sheets::LayoutSheet(testkit::Models(), {"A", "no-such", "B"}, PaperSize::A4);
    // An unknown name takes no place on a page and does not stop the others: A and B still share
    // one page. When no name is known there are no pages at all.
    EXPECT_EQ(some.missing, std::vector<std::string>{"no-such"});
    EXPECT_EQ(some.document.pages.size(), 1u);
    const auto none = sheets::LayoutSheet(testkit::Models(), {"no-such"}, PaperSize::Letter);
    EXPECT_TRUE(none.document.pages.empty());
}

TEST(SheetLayout, EachStrokeGetsItsNumberAndTheBadgesDoNotOverlap) {
    const auto layout = sheets::LayoutSheet(Fixture(), {"V"}, PaperSize::A4);
    ASSERT_EQ(layout.document.pages.size(), 1u);
    const Page& page = layout.document.pages[0];
    // The dot gets a number as well, so V counts to 3 with two lines and a point.
    EXPECT_EQ(Numbers(page), (std::vector<std::string>{"1", "2", "3"}));
    std::vector<engine::PageDisc> badges;
    for (const auto& d : page.discs)
        if (d.radius > 1.5) badges.push_back(d);
    ASSERT_EQ(badges.size(), 3u);
    for (size_t i = 0; i < badges.size(); ++i)
        for (size_t j = i + 1; j < badges.size(); ++j)
            EXPECT_GE(std::hypot(badges[i].centre.x - badges[j].centre.x,
                                 badges[i].centre.y - badges[j].centre.y),
                      badges[i].radius + badges[j].radius)
                << i << " and " << j;
}

TEST(SheetLayout, ArrowsPointTheWayEachStrokeGoes) {
    // L: down the stem, then right along the foot (page y grows downwards).
    const auto layout = sheets::LayoutSheet(Fixture(), {"L"}, PaperSize::A4);
    const Page& page = layout.document.pages.at(0);
    // One arrow per stroke, in stroke order; the indexes below rely on both.
    ASSERT_EQ(page.triangles.size(), 2u);
    // Takes corner a as the tip and the middle of b and c as the base, and returns the vector from
    // base to tip. For a tip at (0, 5) and a base centred on (0, 3) that is (0, 2), which is down
    // on the page.
    auto direction = [](const engine::PageTriangle& t) {
        const double bx = (t.b.x + t.c.x) / 2, by = (t.b.y + t.c.y) / 2;
        return std::pair<double, double>{t.a.x - bx, t.a.y - by};
    };
    const auto down = direction(page.triangles[0]);
    EXPECT_GT(down.second, 0);
    EXPECT_NEAR(down.first, 0, 1e-6);
    const auto right = direction(page.triangles[1]);
    EXPECT_GT(right.first, 0);
    EXPECT_NEAR(right.second, 0, 1e-6);
}

TEST(SheetLayout, TheModelIsDottedAlongItsStrokesAndCopiesFollow) {
    const auto layout = sheets::LayoutSheet(Fixture(), {"L"}, PaperSize::A4);
    const Page& page = layout.document.pages.at(0);
    // The model, at least one copy to trace in its row, and the faint copy.
    ASSERT_GE(page.dots.size(), 3u);
    const auto& model = page.dots[0];
    // Both strokes meet at the corner: the dots of the stem end where the foot's begin.
    double minX = 1e9, maxY = -1e9;
    for (const auto& c : model.centres) {
        minX = std::min(minX, c.x);
        maxY = std::max(maxY, c.y);
    }
    int atCorner = 0;
    for (const auto& c : model.centres)
        if (std::hypot(c.x - minX, c.y - maxY) < 1e-6) ++atCorner;
    // Two dots on the same spot: the last of the stem and the first of the foot. One would mean
    // that a stroke stops short of its end or begins past its start.
    EXPECT_EQ(atCorner, 2);
    // Dots are close enough to read as a line.
    for (size_t i = 1; i < model.centres.size(); ++i) {
        const double gap = std::hypot(model.centres[i].x - model.centres[i - 1].x,
                                      model.centres[i].y - model.centres[i - 1].y);
        if (gap > 1e-6) {
            // Neighbouring dots must be less than 3 mm apart.
            EXPECT_LT(gap, 3.0);
        }
    }
    // The copies in the model's row stand on the same baseline.
    EXPECT_NEAR(page.dots[1].centres.front().y, model.centres.front().y, 1e-6);
    EXPECT_GT(page.dots[1].centres.front().x, model.centres.front().x);
}

}  // namespace
