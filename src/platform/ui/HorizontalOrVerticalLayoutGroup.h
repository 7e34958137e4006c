// Children in a row or a column, `spacing` apart. Controlled sizes come from what the
// children ask for (min, preferred, then flexible shares of what is left); force-expand makes
// every child flexible.
#pragma once

#include "platform/ui/LayoutGroup.h"

namespace quill::platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    // The group sets the children's sizes; otherwise it only places them.
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical, std::span<const Child> children);
    void SetChildrenAlongAxis(int axis, bool isVertical, Vector2 size,
                              std::span<const Child> children);

private:
    void ChildSizes(const Child& child, int axis, float& min, float& preferred,
                    float& flexible) const;
};

}  // namespace quill::platform
