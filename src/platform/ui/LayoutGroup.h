// Base of the components that place their children: padding, alignment of the children in the
// space left over, and the sizes the group asks of its own parent.
#pragma once

#include <span>

#include "platform/math/Vector2.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class LayoutGroup : public UIBehaviour {
public:
    // An active child that takes part, with the sizes it asks for per axis (0 x, 1 y).
    struct Child {
        RectTransform* rect = nullptr;
        float min[2] = {0.0f, 0.0f};
        float preferred[2] = {0.0f, 0.0f};
        float flexible[2] = {0.0f, 0.0f};
    };

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::upperLeft;

    // The canvas pass asks first for the sizes along an axis, bottom-up, then places the
    // children along it in a rect of `size`, top-down; horizontal first.
    virtual void CalculateLayoutInput(int axis, std::span<const Child> children) = 0;
    virtual void SetLayout(int axis, Vector2 size, std::span<const Child> children) = 0;

    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

protected:
    LayoutGroup() = default;
    void OnEnable() override;
    void OnDisable() override;

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0 start, 0.5 middle, 1 end of the axis (the vertical axis starts at the top).
    float GetAlignmentOnAxis(int axis) const;
    // Where children that need `requiredSpaceWithoutPadding` start, measured from the left or
    // top edge.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 size) const;
    // Anchors the child to the left or top edge at `pos`, with `size` along the axis.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // The same, keeping the child's own size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

private:
    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

}  // namespace quill::platform
