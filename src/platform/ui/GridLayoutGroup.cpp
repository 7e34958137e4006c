/*
 * Sizes and places children in a grid of equal cells. CalculateLayoutInput reports how much room
 * the grid asks for on one axis, and SetLayout later turns the size it is given into columns, rows
 * and cell positions. Both derive the grid from the constraint, or from how many cells fit when it
 * is flexible. Positions for both axes are written in the vertical pass alone.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(GridLayoutGroup, LayoutGroup) {
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Rounds up, so 7 children by 3 need 3 lines.
int CeilDiv(int count, int by) {
    if (by <= 0) return count;
    return count / by + (count % by > 0 ? 1 : 0);
}

// How many cells of `cell` with `gap` fit in `space`; unbounded for cells of no size.
int CellsThatFit(float space, float cell, float gap) {
    // Also keeps the division below from a zero or negative step.
    if (cell + gap <= 0.0f) return INT_MAX;
    // The last cell has no gap after it, hence the added gap: 320 of space with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The 0.001 absorbs float rounding, and the minimum of 1 keeps
    // the result usable as a divisor.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInput(int axis, std::span<const Child> children) {
    const int count = static_cast<int>(children.size());
    const int fixed = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns = 1;
        // A flexible grid prefers to be about square: 10 children ask for 4 columns, though 1 is
        // enough as a minimum.
        int preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        if (constraint == Constraint::fixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::fixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        }
        const float step = cellSize.x + spacing.x;
        // One spacing comes off because n cells have n - 1 gaps: 3 cells of 100 spaced 10 take
        // 320.
        SetLayoutInputForAxis(padding.horizontal() + step * minColumns - spacing.x,
                              padding.horizontal() + step * preferredColumns - spacing.x, -1.0f, 0);
        return;
    }
    int rows = 0;
    if (constraint == Constraint::fixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::fixedRowCount) {
        rows = fixed;
    } else {
        // The row count follows from the rect's present width, so the horizontal layout has to be
        // applied before this axis is measured.
        const RectTransform* rect = rectTransform();
        const float width = rect ? rect->rect().width : 0.0f;
        rows = CeilDiv(count, CellsThatFit(width - padding.horizontal(), cellSize.x, spacing.x));
    }
    const float space = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis, Vector2 size, std::span<const Child> children) {
    // Both axes are placed once the width and height are known.
    if (axis == 0) return;
    const int count = static_cast<int>(children.size());
    // Beyond saving work, this keeps the upper limits of the clamps below at 1 or more.
    if (count == 0) return;
    int columns = 1;
    int rows = 1;
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::fixedColumnCount) {
        columns = fixed;
        rows = CeilDiv(count, columns);
    } else if (constraint == Constraint::fixedRowCount) {
        rows = fixed;
        columns = CeilDiv(count, rows);
    } else {
        columns = CellsThatFit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        rows = CellsThatFit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    // Relies on the order of Corner: odd values are the right corners, values from 2 up the lower
    // ones.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perLine = 0, actualColumns = 0, actualRows = 0;
    if (startAxis == Axis::horizontal) {
        perLine = columns;
        // Only occupied columns count towards the aligned block: 2 children where 5 columns fit
        // make a block of 2. perLine stays 5, as it decides where lines break.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const Vector2 required{actualColumns * cellSize.x + (actualColumns - 1) * spacing.x,
                           actualRows * cellSize.y + (actualRows - 1) * spacing.y};
    const Vector2 start{GetStartOffset(0, required.x, size), GetStartOffset(1, required.y, size)};
    for (int i = 0; i < count; ++i) {
        // With 3 per line, child 5 lands at column 2, row 1 when filling rows, and at column 1,
        // row 2 when filling columns.
        int x = startAxis == Axis::horizontal ? i % perLine : i / perLine;
        int y = startAxis == Axis::horizontal ? i / perLine : i % perLine;
        // Mirrors the index for a right-hand start: of 3 columns, 0 becomes 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        SetChildAlongAxis(children[i].rect, 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        SetChildAlongAxis(children[i].rect, 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace quill::platform
