// Grid layout groups: cell placement by order, corner, alignment and
// constraint; when they rearrange and when they leave children alone.
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

using engine::GameObject;
using engine::GridLayoutGroup;
using engine::Rect;
using engine::Vec2;

namespace {

// Five cells of 100x50 in three columns with gaps of 10. From the grid's upper-left corner (200,
// 450) the columns start at x 200, 310 and 420, and the rows have their lower edges at y 400 (450
// - 50) and 340 (60 further down). Most expected positions below follow from these numbers.
class GridLayout : public uitest::UiFixture {
  protected:
    GridLayout() {
        // 400x300 centred: its upper-left corner is at screen (200, 450).
        grid = &AddUi("Grid", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300}});
        layout = &grid->AddComponent<GridLayoutGroup>();
        layout->cellSize = {100, 50};
        layout->spacing = {10, 10};
        layout->constraint = engine::GridConstraint::FixedColumnCount;
        layout->constraintCount = 3;
        for (int i = 0; i < 5; ++i) {
            // Odd pivots and sizes: the grid decides the cell, whatever the child had.
            uitest::Placement p{
                {0.2f, 0.7f}, {0.3f, 0.9f}, {i % 2 ? 0.0f : 1.0f, 0.25f}, {33, 44}, {7, 8}};
            // The index in cells is also the child order under the grid, which decides the slot
            // each cell gets.
            cells.push_back(&AddUi("Cell" + std::to_string(i), grid, p));
        }
    }
    // Lower-left screen corners of the cells, in order.
    std::vector<Vec2> Corners() const {
        std::vector<Vec2> out;
        for (GameObject* c : cells) out.push_back({WorldRect(*c).x, WorldRect(*c).y});
        return out;
    }
    GameObject* grid = nullptr;
    GridLayoutGroup* layout = nullptr;
    std::vector<GameObject*> cells;
};

TEST_F(GridLayout, PlacesChildrenRowByRowFromTheUpperLeft) {
    Step();
    EXPECT_EQ(Corners(),
              (std::vector<Vec2>{{200, 400}, {310, 400}, {420, 400}, {200, 340}, {310, 340}}));
    for (GameObject* c : cells) EXPECT_EQ(WorldRect(*c).width, 100);
    for (GameObject* c : cells) EXPECT_EQ(WorldRect(*c).height, 50);
    // The transform sits on each cell's pivot.
    EXPECT_FLOAT_EQ(cells[0]->position().x, 300);
    // Cell 1 has pivot x 0, so its transform is at its left edge. Cell 0 has pivot x 1 and sits at
    // its right edge, 200 + 100.
    EXPECT_FLOAT_EQ(cells[1]->position().x, 310);
}

TEST_F(GridLayout, PaddingAlignmentAndStartCornerMoveTheCells) {
    // Padding of 5 and 7 moves the block right and down: 200 + 5, and 450 - 7 - 50 = 393. The
    // block leaves 80 x 190 spare; centring uses half, so x is 240 and the first row's lower edge
    // is 450 - 95 - 50 = 305, while LowerRight uses all of it: 280 and 210. A LowerRight start
    // corner leaves the block in place but fills it from the other end, so cell 0 is at (420, 340)
    // and the second row lies above the first.
    struct {
        engine::Padding padding;
        engine::TextAlignment alignment;
        engine::GridCorner corner;
        std::vector<Vec2> corners;
    } cases[] = {
        {{5, 0, 7, 0},
         engine::TextAlignment::UpperLeft,
         engine::GridCorner::UpperLeft,
         {{205, 393}, {315, 393}, {425, 393}, {205, 333}, {315, 333}}},
        // The 320x110 block centred in 400x300.
        {{},
         engine::TextAlignment::MiddleCenter,
         engine::GridCorner::UpperLeft,
         {{240, 305}, {350, 305}, {460, 305}, {240, 245}, {350, 245}}},
        {{},
         engine::TextAlignment::LowerRight,
         engine::GridCorner::UpperLeft,
         {{280, 210}, {390, 210}, {500, 210}, {280, 150}, {390, 150}}},
        {{},
         engine::TextAlignment::UpperLeft,
         engine::GridCorner::LowerRight,
         {{420, 340}, {310, 340}, {200, 340}, {420, 400}, {310, 400}}},
    };
    for (const auto& c : cases) {
        layout->padding = c.padding;
        layout->childAlignment = c.alignment;
        layout->startCorner = c.corner;
        // SetLayoutDirty is not called: the grid is expected to pick up changed settings by itself
        // on the next frame.
        Step();
        EXPECT_EQ(Corners(), c.corners) << "alignment " << static_cast<int>(c.alignment)
                                        << " corner " << static_cast<int>(c.corner);
    }
}

TEST_F(GridLayout, SkipsInactiveChildrenAndFollowsChangesInTheChildren) {
    // An inactive child gives up its slot, so cells 2, 3 and 4 each move forward by one place.
    // Once it is back, cell 4 returns to the fifth slot and the added child takes the sixth.
    cells[1]->SetActive(false);
    Step();
    EXPECT_EQ((Vec2{WorldRect(*cells[2]).x, WorldRect(*cells[2]).y}), (Vec2{310, 400}));
    EXPECT_EQ((Vec2{WorldRect(*cells[3]).x, WorldRect(*cells[3]).y}), (Vec2{420, 400}));
    EXPECT_EQ((Vec2{WorldRect(*cells[4]).x, WorldRect(*cells[4]).y}), (Vec2{200, 340}));
    cells[1]->SetActive(true);
    GameObject& extra = AddUi("Extra", grid);
    Step();
    EXPECT_EQ((Vec2{WorldRect(*cells[4]).x, WorldRect(*cells[4]).y}), (Vec2{310, 340}));
    EXPECT_EQ((Vec2{WorldRect(extra).x, WorldRect(extra).y}), (Vec2{420, 340}));
}

TEST_F(GridLayout, FlexibleFitsAsManyColumnsAsTheWidthHolds) {
    layout->constraint = engine::GridConstraint::Flexible;
    int columns = 0, rows = 0;
    // n columns need n * 100 + (n - 1) * 10: three take 320 and four would take 430, too wide for
    // 400. A width of 1000 holds nine, but the count stops at the five children.
    layout->GridShape(5, {400, 300}, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    layout->GridShape(5, {1000, 300}, columns, rows);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 1);
    layout->constraint = engine::GridConstraint::FixedRowCount;
    // With the rows fixed at 2, the columns are 5 / 2 rounded up.
    layout->constraintCount = 2;
    layout->GridShape(5, {400, 300}, columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
}

TEST_F(GridLayout, AChildMovedByCodeStaysUntilTheGridIsMarkedDirty) {
    Step();
    cells[0]->SetPosition({50, 60, 0});
    // Several frames pass to show that the grid does not pull the cell back when no setting or
    // child list has changed.
    Step(3);
    EXPECT_FLOAT_EQ(cells[0]->position().x, 50);
    layout->SetLayoutDirty();
    Step();
    EXPECT_FLOAT_EQ(WorldRect(*cells[0]).x, 200);
    EXPECT_FLOAT_EQ(WorldRect(*cells[0]).y, 400);
    // The layout pass clears the flag, so one call leads to one rearrangement.
    EXPECT_FALSE(layout->IsLayoutDirty());
}

TEST_F(GridLayout, LayoutNowPlacesChildrenWithoutAFrame) {
    Step();  // the canvas transform
    layout->cellSize = {50, 50};
    layout->LayoutNow();
    // The second column starts at 200 + 50 + 10, read right after the call with no Step between.
    EXPECT_FLOAT_EQ(WorldRect(*cells[1]).x, 260);
    EXPECT_FLOAT_EQ(cells[1]->position().x, 260);  // pivot x 0
}

}  // namespace
