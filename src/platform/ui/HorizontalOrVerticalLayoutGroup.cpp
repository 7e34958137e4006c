/*
 * Lays children out in a line for both the row and the column group, with isVertical telling them
 * apart. CalcAlongAxis adds up what the children ask for and stores the totals for an axis.
 * SetChildrenAlongAxis reads those totals back to share out the real size, so it must run after
 * the measuring of the same axis. Both take each child's figures from ChildSizes, which keeps
 * measuring and placing in agreement.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(HorizontalOrVerticalLayoutGroup, LayoutGroup) {
    type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const Child& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = child.min[axis];
        preferred = child.preferred[axis];
        flexible = child.flexible[axis];
    } else {
        // A child whose size is not controlled counts with its own size as both minimum and
        // preferred, so it never shrinks its slot.
        min = child.rect->sizeDelta[axis];
        preferred = min;
        flexible = 0.0f;
    }
    // Raises the share to at least 1; a child asking for more keeps its larger share.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical,
                                                    std::span<const Child> children) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // Across the row (heights of a horizontal group) the biggest child counts, along it the sum.
    const bool across = isVertical != (axis == 1);
    for (const Child& child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            // Padding is added per child since only the largest one decides: heights of 30 and 50
            // with padding 10 give 60.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after each child, the last included; without children there is none
    // to take back.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical, Vector2 size,
                                                           std::span<const Child> children) {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    if (across) {
        const float inner = size[axis] - combinedPadding;
        for (const Child& child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // With an inner size of 200, a minimum of 50 and a preferred size of 120, a flexible
            // child gets 200 and any other 120.
            const float space = std::clamp(inner, min, flexible > 0.0f ? size[axis] : preferred);
            const float start = GetStartOffset(axis, space, size);
            if (control) {
                SetChildAlongAxis(child.rect, axis, start, space);
            } else {
                const float offsetInCell = (space - child.rect->sizeDelta[axis]) * alignment;
                SetChildAlongAxis(child.rect, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0.0f;
    // The stored preferred total includes padding, so it compares directly with the full size.
    const float surplus = size[axis] - totalPreferredSize(axis);
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole block is shifted by the alignment instead.
        // Otherwise each unit of flexibility gets an equal part: a surplus of 100 over a total of
        // 2 gives 50 per unit.
        if (totalFlexibleSize(axis) == 0.0f)
            pos = GetStartOffset(axis, totalPreferredSize(axis) - combinedPadding, size);
        else
            flexibleShare = surplus / totalFlexibleSize(axis);
    }
    float minToPreferred = 0.0f;
    // Equal totals would divide by zero. Between them children grow in step: totals of 100 and 200
    // in a size of 150 give 0.5, so a child of minimum 40 and preferred 100 gets 70. Below the
    // minimum total the factor stays 0 and the children overflow rather than shrink further.
    if (totalMinSize(axis) != totalPreferredSize(axis)) {
        minToPreferred = std::clamp(
            (size[axis] - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)),
            0.0f, 1.0f);
    }
    for (const Child& child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = min + (preferred - min) * minToPreferred;
        childSize += flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(child.rect, axis, pos, childSize);
        } else {
            // The slot may be wider than the child, which keeps its size and is only moved inside
            // it: a child of 100 in a slot of 150 with alignment 0.5 shifts by 25.
            const float offsetInCell = (childSize - child.rect->sizeDelta[axis]) * alignment;
            SetChildAlongAxis(child.rect, axis, pos + offsetInCell);
        }
        // Advances by the slot, not by the child's own size, so later children keep their places.
        pos += childSize + spacing;
    }
}

}  // namespace quill::platform
