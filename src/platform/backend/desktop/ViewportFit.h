// How the game's screen (the render target) sits in the window: as large as fits, centred,
// with bars on the sides that do not match its shape; and window points back to screen pixels.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class ViewportFit {
public:
    // In window pixels, origin bottom-left.
    static Rect Letterbox(Vector2 screen, Vector2 window);
    // A point in the window (origin top-left, as the windowing system gives it) in screen
    // pixels (origin bottom-left); points over the bars lie outside the screen.
    static Vector2 ToScreen(Vector2 windowPoint, Vector2 window, Vector2 screen);
};

}  // namespace quill::platform
