// The player's game controller as the engine's input: whether one is plugged in, its buttons
// and sticks, and whether it is the device in use (the last input came from it rather than
// from the mouse or a finger). Backends write it between frames; game code reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"

namespace quill::platform {

class Gamepad {
public:
    enum class Button {
        a,
        b,
        x,
        y,
        back,
        start,
        leftShoulder,
        rightShoulder,
        leftStick,
        rightStick,
        dpadUp,
        dpadDown,
        dpadLeft,
        dpadRight
    };
    static constexpr int kButtons = 14;
    enum class Stick { left, right };
    // A resting stick never reads exactly zero; below this much it reads nothing.
    static constexpr float kDeadZone = 0.2f;

    static bool connected();
    static bool inUse();
    static bool GetButton(Button button);
    static bool GetButtonDown(Button button);
    static bool GetButtonUp(Button button);
    // Past the dead zone, each axis -1 to 1, right and up positive.
    static Vector2 GetStick(Stick stick);

    // Zero inside `deadZone` (of the stick's travel, measured radially); past it the reading
    // grows from zero at its edge to one at full tilt, in the same direction.
    static Vector2 ApplyDeadZone(Vector2 raw, float deadZone);
    // "a", "b", "x", "y", "back", "start", "leftShoulder", "rightShoulder", "leftStick",
    // "rightStick", "dpadUp", "dpadDown", "dpadLeft", "dpadRight".
    static std::optional<Button> ButtonNamed(std::string_view name);

    // Backends: the device as it is now; edges are found at the next frame.
    static void Connect(std::string_view name);
    static void Disconnect();
    static const std::string& name();
    static void SetButton(Button button, bool down);
    // Raw axes, -1 to 1, right and up positive.
    static void SetStick(Stick stick, Vector2 raw);
    // The mouse or a finger was used: the pad is no longer the device in use.
    static void PointerUsed();

    // Frame loop: this frame's edges from the state written since the last frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace quill::platform
