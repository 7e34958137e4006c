/*
 * Fits by the tighter axis and centres the rest; the way back inverts that same box after flipping
 * y.
 */
#include "platform/backend/desktop/ViewportFit.h"

#include <algorithm>

namespace quill::platform {

Rect ViewportFit::Letterbox(Vector2 screen, Vector2 window) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && window.x > 0.0f && window.y > 0.0f))
        return {0, 0, window.x, window.y};
    // A 200 × 100 screen in a 400 × 400 window scales by min(2, 4) = 2, giving a 400 × 200 box at
    // y 100.
    const float scale = std::min(window.x / screen.x, window.y / screen.y);
    const Vector2 size = screen * scale;
    return {(window.x - size.x) * 0.5f, (window.y - size.y) * 0.5f, size.x, size.y};
}

Vector2 ViewportFit::ToScreen(Vector2 windowPoint, Vector2 window, Vector2 screen) {
    const Rect box = Letterbox(screen, window);
    if (box.width <= 0.0f || box.height <= 0.0f) return Vector2::zero;
    const Vector2 up{windowPoint.x, window.y - windowPoint.y};
    return {(up.x - box.x) * screen.x / box.width, (up.y - box.y) * screen.y / box.height};
}

}  // namespace quill::platform
