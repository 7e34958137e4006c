/*
 * Holds the aspectFitter slot of its rect's parts while enabled; Fit then turns a wanted size into
 * a sizeDelta, one axis per call. The side-driven modes answer for the dependent axis only and
 * keep the anchors. The parent modes stretch the anchors over the parent and settle both sides in
 * the axis 0 call.
 */
#include "platform/ui/AspectRatioFitter.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(AspectRatioFitter, UIBehaviour) {
    type.Field("aspectMode", &AspectRatioFitter::aspectMode)
        .Field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::OnEnable() {
    Claim(&RectTransform::Parts::aspectFitter, this);
}

void AspectRatioFitter::OnDisable() {
    Claim<AspectRatioFitter>(&RectTransform::Parts::aspectFitter, nullptr);
}

bool AspectRatioFitter::Fit(int axis, Vector2 size, Vector2 parentSize) {
    RectTransform* rect = rectTransform();
    // Negated so that a NaN ratio is refused along with zero and negative ones.
    if (!rect || !(aspectRatio > 0.0f)) return false;
    auto setSize = [&](int on, float value) {
        // Anchors at 0.25 and 0.75 of a 400 wide parent span 200, so a 300 wide rect stores 100.
        rect->sizeDelta[on] = value - parentSize[on] * (rect->anchorMax[on] - rect->anchorMin[on]);
    };
    switch (aspectMode) {
        case AspectMode::none:
            return false;
        case AspectMode::widthControlsHeight:
            if (axis != 1) return false;
            setSize(1, size.x / aspectRatio);
            return true;
        case AspectMode::heightControlsWidth:
            if (axis != 0) return false;
            setSize(0, size.y * aspectRatio);
            return true;
        case AspectMode::fitInParent:
        case AspectMode::envelopeParent: {
            if (axis != 0) return false;
            rect->anchorMin = Vector2::zero;
            rect->anchorMax = Vector2::one;
            rect->anchoredPosition = Vector2::zero;
            rect->sizeDelta = Vector2::zero;
            // The parent is wider than the ratio: a fitted rect is as tall as the parent, an
            // enveloping one as wide.
            const bool parentWider = parentSize.y * aspectRatio < parentSize.x;
            // Parent 400 by 200, ratio 1: fitting stores x = -200 for a 200 square, enveloping y =
            // 200 for a 400 square.
            if (parentWider != (aspectMode == AspectMode::fitInParent))
                rect->sizeDelta.y = parentSize.x / aspectRatio - parentSize.y;
            else
                rect->sizeDelta.x = parentSize.y * aspectRatio - parentSize.x;
            return true;
        }
    }
    return false;
}

}  // namespace quill::platform
