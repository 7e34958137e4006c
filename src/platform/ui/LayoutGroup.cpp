/*
 * Holds the arithmetic that layout groups share. A derived group stores its totals for an axis
 * with SetLayoutInputForAxis, asks GetStartOffset where its children begin, and places each with
 * SetChildAlongAxis.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(LayoutGroup, UIBehaviour) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::OnEnable() {
    Claim(&RectTransform::Parts::layoutGroup, this);
}

void LayoutGroup::OnDisable() {
    Claim<LayoutGroup>(&RectTransform::Parts::layoutGroup, nullptr);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Relies on TextAnchor's values counting row by row, three to a row: 5 gives 5 % 3 = 2, so 1
    // across, and 5 / 3 = 1, so 0.5 down.
    const int anchor = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f
                     : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, Vector2 size) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    // Width 200, padding 10 on both sides and children needing 100 leave 80; centred, they start
    // at 10 + 40 = 50. Children that need too much make this negative, and unless start-aligned
    // they begin before the padding.
    const float surplus = size[axis] - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::left : RectTransform::Edge::top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child->sizeDelta[axis]);
}

}  // namespace quill::platform
