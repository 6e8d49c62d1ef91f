/*
 * Measures a grid of equal cells and then places the children in it. The horizontal passes need no
 * height, but with a flexible constraint the row count comes from the group's current width, so
 * the width must be settled before the vertical input is calculated. Cells are sized in the
 * horizontal layout pass and positioned on both axes in the vertical one.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::setStartCorner(Corner corner) {
    if (SetProperty(startCorner_, corner)) SetDirty();
}
void GridLayoutGroup::setStartAxis(Axis axis) {
    if (SetProperty(startAxis_, axis)) SetDirty();
}
void GridLayoutGroup::setCellSize(glm::vec2 size) {
    if (SetProperty(cellSize_, size)) SetDirty();
}
void GridLayoutGroup::setSpacing(glm::vec2 spacing) {
    if (SetProperty(spacing_, spacing)) SetDirty();
}
void GridLayoutGroup::setConstraint(Constraint constraint) {
    if (SetProperty(constraint_, constraint)) SetDirty();
}
void GridLayoutGroup::setConstraintCount(int count) {
    // At least 1, because the count later serves as a divisor and as a modulus.
    if (SetProperty(constraintCount_, std::max(1, count))) SetDirty();
}

namespace {
// Division rounded up, for the lines needed to hold n cells: 7 children in 3 columns give (7 + 2)
// / 3 = 3 rows.
int CeilDiv(int n, int d) { return d <= 0 ? n : (n + d - 1) / d; }
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer ceil(3.16) = 4 columns, while the
        // minimum remains one column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float h = static_cast<float>(padding().horizontal());
    // Each column brings one spacing, so the surplus one is taken off at the end. With padding 20,
    // cells of 100 and spacing 10, three columns need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = rectTransform()->rect().width;
        // The added spacing makes up for the last column having none after it, and 0.001 keeps
        // rounding error from losing a column that fits exactly. Width 340 with padding 20, cells
        // of 100 and spacing 10 gives 330.001 / 110, so 3 columns.
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        minRows = CeilDiv(count, cellCountX);
    }
    const float minSpace =
        static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred are equal: the row count is already decided here, so the height has no
    // range to offer.
    SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // The horizontal pass only sizes the cells; positions need the height, set in the vertical pass.
        for (RectTransform* child : children) {
            // Both anchors sit on the parent's top left corner, so the size delta is the cell's
            // actual size and does not stretch with the parent.
            child->setAnchorMin({0.0f, 1.0f});
            child->setAnchorMax({0.0f, 1.0f});
            child->setSizeDelta(cellSize_);
        }
        return;
    }
    // Also keeps the clamps below valid, as their upper bound comes from the count and must not
    // fall under 1.
    if (count == 0) return;
    const Rect r = rectTransform()->rect();
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
    } else {
        cellCountX = cellSize_.x + spacing_.x <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (r.width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) /
                                           (cellSize_.x + spacing_.x))));
        cellCountY = cellSize_.y + spacing_.y <= 0.0f
                         ? INT_MAX
                         : std::max(1, static_cast<int>(std::floor(
                                           (r.height - static_cast<float>(padding().vertical()) + spacing_.y + 0.001f) /
                                           (cellSize_.y + spacing_.y))));
    }
    // Relies on the enum values: the low bit means right and the next one means lower. LowerLeft =
    // 2 gives cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts only the cells in use, so alignment moves the occupied block and not the whole
        // capacity. With room for 5 columns but 3 children, the block is 3 by 1.
        actualX = std::clamp(cellCountX, 1, count);
        actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, count);
        actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
    }
    const glm::vec2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                             static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells per main axis, child 5 lands at column 2, row 1 when filling horizontally,
        // and at column 1, row 2 when filling vertically.
        if (startAxis_ == Axis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the occupied block, so a partly filled last line still begins at the
        // start corner's side. With 3 columns from the upper right, child 3 moves from column 0 to
        // column 2 of the second row.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 0,
                          start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(children[static_cast<std::size_t>(i)], 1,
                          start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace engine
