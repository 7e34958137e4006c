// The on-screen keyboard as the game sees it: open while a text field has focus, covering
// the lower part of the screen.
#pragma once

#include "platform/math/Rect.h"

namespace quill::platform {

class TouchScreenKeyboard {
public:
    // The keyboard shows no input line of its own above the keys.
    static inline bool hideInput = false;
    // How much of the screen's height the open keyboard covers: a property of the device,
    // which an app restart keeps (0 where a physical keyboard types).
    static inline float heightFraction = 0.4f;

    static bool visible() { return visible_; }
    // The covered part of the screen in pixels from the bottom-left; empty while closed.
    static Rect area();

    static void Open() { visible_ = true; }
    static void Hide() { visible_ = false; }
    // Closed, as at start; the device's keyboard size stays.
    static void Reset();

private:
    static inline bool visible_ = false;
};

}  // namespace quill::platform
