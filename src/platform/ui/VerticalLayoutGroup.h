// Children in a column from the top, in sibling order.
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace quill::platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis, std::span<const Child> children) override {
        CalcAlongAxis(axis, true, children);
    }
    void SetLayout(int axis, Vector2 size, std::span<const Child> children) override {
        SetChildrenAlongAxis(axis, true, size, children);
    }
};

}  // namespace quill::platform
