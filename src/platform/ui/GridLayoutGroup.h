// Children in cells of one size, filled row by row (or column by column) from a corner; the
// number of columns or rows may be fixed, otherwise as many as fit.
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/ui/LayoutGroup.h"

namespace quill::platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { upperLeft, upperRight, lowerLeft, lowerRight };
    enum class Axis { horizontal, vertical };
    enum class Constraint { flexible, fixedColumnCount, fixedRowCount };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::upperLeft;
    // Fill along rows (horizontal) or columns (vertical) first.
    Axis startAxis = Axis::horizontal;
    Constraint constraint = Constraint::flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(int axis, std::span<const Child> children) override;
    void SetLayout(int axis, Vector2 size, std::span<const Child> children) override;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::GridLayoutGroup::Corner, upperLeft, upperRight, lowerLeft, lowerRight);
QUILL_ENUM(quill::platform::GridLayoutGroup::Axis, horizontal, vertical);
QUILL_ENUM(quill::platform::GridLayoutGroup::Constraint, flexible, fixedColumnCount, fixedRowCount);
