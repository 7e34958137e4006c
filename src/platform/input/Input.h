// What the player's devices did this frame: pointer position and buttons, touches, keys by
// name, typed text and the wheel. Backends write it between frames; game code reads it.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/input/Touch.h"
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
    // Keys by name: "F5", "F12", "LeftShift", "Return", "Backspace", "LeftArrow", "A" ...
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // Text typed this frame.
    static const std::string& inputString();
    static float mouseScrollDelta();

    // Fingers down this frame, or lifted this frame (phase Ended), by finger id. The primary
    // mouse button is finger 0; a backend adds more fingers with SetTouch.
    static int touchCount();
    // A default touch for an index out of range.
    static Touch GetTouch(int index);
    // "Horizontal" (LeftArrow/A -1, RightArrow/D +1) and "Vertical" (DownArrow/S -1,
    // UpArrow/W +1); other names read 0.
    static float GetAxis(std::string_view axis);

    // Backends: the device state as it is now; edges are found at the next frame.
    static void SetPointer(const Vector2& pixels);
    static void SetButton(int button, bool down);
    static void SetKey(std::string_view key, bool down);
    static void AddText(std::string_view text);
    static void AddScroll(float delta);
    // A finger down at `pixels`; finger 0 is the pointer with the primary button.
    static void SetTouch(int fingerId, const Vector2& pixels);
    static void ReleaseTouch(int fingerId);
    // The pad's tap: the pointer at `pixels` with the primary button as given, without
    // counting as the mouse used (which would hand the input back from the pad).
    static void SetPadPointer(const Vector2& pixels, bool primaryDown);

    // Runs right after each frame's input state is taken, lowest order first: the UI event
    // system routes the pointer at order 0, so the 3D pointer path should come later.
    static void AddFrameHook(int order, std::function<void()> hook);

    // Frame loop: this frame's edges from the state written since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace quill::platform
