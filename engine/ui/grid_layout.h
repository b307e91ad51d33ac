#pragma once
// Grid layout groups: place the object's active children in cells, row by
// row from the start corner. The group sets each child's anchors to the grid's
// upper-left corner (0, 1), its sizeDelta to the cell and its
// anchoredPosition to the cell's place (the child's pivot kept).
// StepUi arranges a grid when it was marked dirty or its children, settings
// or size changed since it last did; between those, children moved by code
// stay where they were put.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/ui/not_copied.h"
#include "engine/ui/text.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
};

class GridLayoutGroup final : public ComponentImpl<GridLayoutGroup> {
  public:
    std::string TypeName() const override { return "GridLayoutGroup"; }

    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Padding padding;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints (at least 1)
    TextAlignment childAlignment =
        TextAlignment::UpperLeft;  // of the cell block in the padded rect
    bool enabled = true;

    // Arranged at the next StepUi even when nothing seems changed.
    void SetLayoutDirty() { memory_.value.dirty = true; }
    bool IsLayoutDirty() const { return memory_.value.dirty; }
    // Arranges the children now and lays out the grid's subtree (positions current at once).
    void LayoutNow();
    // Columns and rows for this many children in this grid size.
    void GridShape(int childCount, Vec2 gridSize, int& columns, int& rows) const;
    // Arranges the children inside the grid's own rectangle size when needed
    // (or always with force); used by layout.
    void Arrange(Vec2 gridSize, bool force);

  private:
    struct Memory {
        bool dirty = true;
        std::vector<uint64_t> children;
        Vec2 size{}, cell{}, spacing{};
        Padding padding;
        int corner = -1, constraint = -1, count = -1, alignment = -1;
    };
    NotCopied<Memory> memory_;
};

}  // namespace engine
