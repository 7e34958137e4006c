// Screen points against UI rectangles. Canvases lay out in screen pixels (origin bottom-left),
// so no camera is involved.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/ScreenQuad.h"

namespace quill::platform {

class RectTransform;

class RectTransformUtility {
public:
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // The point in `rect`'s local space (the pivot at the origin); false when the rectangle is
    // seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // Where `rect` lies on the screen now.
    static ScreenQuad ScreenQuadOf(const RectTransform* rect);
};

}  // namespace quill::platform
