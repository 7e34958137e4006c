// One finger on the screen this frame; the mouse's primary button counts as finger 0.
#pragma once

#include "platform/math/Vector2.h"

namespace quill::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    // Pixels, origin bottom-left.
    Vector2 position;
    // Movement since the previous frame; zero on Began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace quill::platform
