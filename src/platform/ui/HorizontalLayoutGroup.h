// Children in a row from the left, in sibling order.
#pragma once

#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace quill::platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInput(int axis, std::span<const Child> children) override {
        CalcAlongAxis(axis, false, children);
    }
    void SetLayout(int axis, Vector2 size, std::span<const Child> children) override {
        SetChildrenAlongAxis(axis, false, size, children);
    }
};

}  // namespace quill::platform
