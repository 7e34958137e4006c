// What the player's devices did this frame: pointer position and buttons, keys by name,
// typed text and the wheel. Backends write it between frames; game code reads it.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace quill::platform {

class Input {
public:
    // Pixels, origin bottom-left.
    static Vector2 mousePosition();
    // 0 primary, 1 secondary.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Keys by name: "F5", "F12", "LeftShift", "Return", "A" ...
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Text typed this frame.
    static const std::string& inputString();
    static float mouseScrollDelta();

    // Backends: the device state as it is now; edges are found at the next frame.
    static void SetPointer(const Vector2& pixels);
    static void SetButton(int button, bool down);
    static void SetKey(std::string_view key, bool down);
    static void AddText(std::string_view text);
    static void AddScroll(float delta);
    // Frame loop: this frame's edges from the state written since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace quill::platform
