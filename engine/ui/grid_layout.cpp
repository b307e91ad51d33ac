/*
 * Places a grid's active children in equal cells, row by row. Arrange compares the children and
 * settings with those of its last run and stops early when nothing changed; otherwise GridShape
 * picks the columns and rows, and each child gets both its rect data and its local position.
 * LayoutNow forces that pass first and then lays out the subtree, so what lies below the cells
 * sees their new sizes.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_layout.h"

namespace engine {

void GridLayoutGroup::GridShape(int n, Vec2 gridSize, int& columns, int& rows) const {
    columns = rows = 0;
    if (n <= 0) return;
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = std::min(count, n);
        // Rounds up: 7 children with a count of 3 make 3 columns and (7 + 2) / 3 = 3 rows, the
        // last one partly filled.
        rows = (n + count - 1) / count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = (n + count - 1) / count;
    } else {
        float step = cellSize.x + spacing.x;
        float avail = gridSize.x - padding.left - padding.right;
        // A row of k cells has k - 1 gaps, so one spacing is added before dividing: 320 available,
        // cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps an exact fit
        // from losing a column to rounding. A step of zero or less cannot be divided by and puts
        // all children in one row.
        int fit = step > 0 ? static_cast<int>(std::floor((avail + spacing.x + 0.001f) / step)) : n;
        columns = std::clamp(fit, 1, n);
        rows = (n + columns - 1) / columns;
    }
}

void GridLayoutGroup::Arrange(Vec2 gridSize, bool force) {
    GameObject* owner = Owner();
    if (!owner) return;
    std::vector<GameObject*> kids;
    std::vector<uint64_t> ids;
    for (GameObject* child : owner->children())
        if (child->activeSelf()) {
            kids.push_back(child);
            ids.push_back(RefRemap::Key(child->Id()));
        }
    Memory& m = memory_.value;
    // Ids are compared in order, so reordering, adding or deactivating a child counts as a change;
    // a child moved by code does not, and needs force or the dirty flag.
    bool same = ids == m.children && gridSize == m.size && cellSize == m.cell &&
                spacing == m.spacing && padding == m.padding &&
                m.corner == static_cast<int>(startCorner) &&
                m.constraint == static_cast<int>(constraint) && m.count == constraintCount &&
                m.alignment == static_cast<int>(childAlignment);
    if (same && !m.dirty && !force) return;
    m.children = std::move(ids);
    m.size = gridSize;
    m.cell = cellSize;
    m.spacing = spacing;
    m.padding = padding;
    m.corner = static_cast<int>(startCorner);
    m.constraint = static_cast<int>(constraint);
    m.count = constraintCount;
    m.alignment = static_cast<int>(childAlignment);
    m.dirty = false;

    int n = static_cast<int>(kids.size());
    int columns = 0, rows = 0;
    GridShape(n, gridSize, columns, rows);
    if (n == 0) return;
    float blockW =
        static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    float blockH = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    float availW = gridSize.x - padding.left - padding.right;
    float availH = gridSize.y - padding.top - padding.bottom;
    Vec2 align = AlignmentFractions(childAlignment);
    // Cell corners measured from the grid's upper-left corner, y downwards.
    float startX = padding.left + (availW - blockW) * align.x;
    // y runs downwards here, so the vertical fraction is flipped: 1 leaves the block at the top
    // padding, 0 moves it to the bottom.
    float startY = padding.top + (availH - blockH) * (1 - align.y);
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    const RectData* own = owner->TryRect();
    Vec2 pivot = own ? own->pivot : Vec2{0.5f, 0.5f};
    // A centre pivot, also assumed when the grid has no rect data, puts the upper-left corner of a
    // 200 by 100 grid at (-100, 50).
    Vec2 upperLeft{-pivot.x * gridSize.x, (1 - pivot.y) * gridSize.y};  // in the grid's local space
    for (int i = 0; i < n; ++i) {
        // Filling runs along rows even with a fixed row count: 5 children in 2 rows make 3
        // columns, so index 3 lands in column 0 of row 1. The start corner then only mirrors the
        // indexes; from the right, column 0 becomes 2.
        int col = i % columns, row = i / columns;
        if (fromRight) col = columns - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        float x = startX + static_cast<float>(col) * (cellSize.x + spacing.x);
        float y = startY + static_cast<float>(row) * (cellSize.y + spacing.y);
        RectData& rd = kids[static_cast<size_t>(i)]->rect();
        rd.anchorMin = rd.anchorMax = {0, 1};
        rd.sizeDelta = cellSize;
        // Measured from the upper-left anchor to the child's pivot, with y turned upwards: a 100
        // by 50 cell at x 10, y 20 with a centre pivot gives (60, -45).
        rd.anchoredPosition = {x + rd.pivot.x * cellSize.x, -(y + (1 - rd.pivot.y) * cellSize.y)};
        // The transform too, so the placement beats a transform moved by code.
        Transform& t = kids[static_cast<size_t>(i)]->local();
        t.localPosition.x = upperLeft.x + rd.anchoredPosition.x;
        t.localPosition.y = upperLeft.y + rd.anchoredPosition.y;
    }
}

void GridLayoutGroup::LayoutNow() {
    GameObject* owner = Owner();
    if (!owner) return;
    Arrange(RectSize(*owner), true);
    LayoutSubtree(*owner);
}

}  // namespace engine
