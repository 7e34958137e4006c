/*
 * Tests screen points against a UI rectangle by building a new ScreenQuad from its current matrix
 * on each call, so no result is kept between calls.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/ui/RectTransform.h"

namespace quill::platform {

ScreenQuad RectTransformUtility::ScreenQuadOf(const RectTransform* rect) {
    return ScreenQuad::From(rect->localToWorldMatrix(), rect->rect());
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint) {
    return rect && ScreenQuadOf(rect).Contains(screenPoint);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector2& localPoint) {
    // A null or edge-on rect gives false and leaves localPoint as it was.
    return rect && ScreenQuadOf(rect).ToLocal(screenPoint, localPoint);
}

}  // namespace quill::platform
