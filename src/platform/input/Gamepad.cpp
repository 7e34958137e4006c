/*
 * Keeps the state of one gamepad and answers queries about its buttons and sticks. Connect,
 * SetButton and SetStick change the live values, and a frame hook has BeginFrame copy them into a
 * snapshot. The button and stick queries read only snapshots, so their answers hold still within a
 * frame. The inUse flag follows the live input instead: a fresh press or a real tilt sets it,
 * PointerUsed clears it.
 */
#include "platform/input/Gamepad.h"

#include <array>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace quill::platform {

namespace {

struct State {
    bool connected = false;
    bool inUse = false;
    std::string name;
    // The live buttons, the latest snapshot and the one before it; presses and releases are
    // differences between the two snapshots.
    std::array<bool, Gamepad::kButtons> buttons{}, frameButtons{}, previousButtons{};
    Vector2 sticks[2];
    Vector2 frameSticks[2];
};
State& state() {
    static State s;
    return s;
}

int IndexOf(Gamepad::Button button) {
    const int index = static_cast<int>(button);
    // Values outside the enum give -1, which queries answer with false and SetButton ignores.
    return index >= 0 && index < Gamepad::kButtons ? index : -1;
}

// Must stay in the order of Gamepad::Button, as ButtonNamed casts the index to a button.
constexpr std::string_view kNames[Gamepad::kButtons] = {"a",
                                                        "b",
                                                        "x",
                                                        "y",
                                                        "back",
                                                        "start",
                                                        "leftShoulder",
                                                        "rightShoulder",
                                                        "leftStick",
                                                        "rightStick",
                                                        "dpadUp",
                                                        "dpadDown",
                                                        "dpadLeft",
                                                        "dpadRight"};

[[maybe_unused]] const bool registered = [] {
    // Before everything else that reads input this frame.
    Input::AddFrameHook(-100, [] { Gamepad::BeginFrame(); });
    Engine::AddAppResetHook([] { Gamepad::Reset(); });
    return true;
}();

}  // namespace

bool Gamepad::connected() {
    return state().connected;
}
bool Gamepad::inUse() {
    return state().connected && state().inUse;
}
const std::string& Gamepad::name() {
    return state().name;
}

bool Gamepad::GetButton(Button button) {
    const int i = IndexOf(button);
    return i >= 0 && state().frameButtons[i];
}
bool Gamepad::GetButtonDown(Button button) {
    const int i = IndexOf(button);
    // Needs both snapshots, so a held button reports its press for one frame only.
    return i >= 0 && state().frameButtons[i] && !state().previousButtons[i];
}
bool Gamepad::GetButtonUp(Button button) {
    const int i = IndexOf(button);
    return i >= 0 && !state().frameButtons[i] && state().previousButtons[i];
}

Vector2 Gamepad::GetStick(Stick stick) {
    return ApplyDeadZone(state().frameSticks[stick == Stick::left ? 0 : 1], kDeadZone);
}

Vector2 Gamepad::ApplyDeadZone(Vector2 raw, float deadZone) {
    if (!std::isfinite(raw.x) || !std::isfinite(raw.y)) return Vector2::zero;
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    // The second test matters for a dead zone below zero, where a centred stick would otherwise
    // divide by zero.
    if (length <= deadZone || length <= 0.0f) return Vector2::zero;
    // Diagonals of a square gate reach past one; they count as full tilt.
    const float tilt = std::fmin((length - deadZone) / (1.0f - deadZone), 1.0f);
    // Keeps the direction and rescales the length to start from zero at the dead zone's edge. With
    // a dead zone of 0.2, (0.6, 0) has tilt 0.4 / 0.8 and gives (0.5, 0); (1, 1) is capped to
    // about (0.71, 0.71).
    return raw * (tilt / length);
}

std::optional<Gamepad::Button> Gamepad::ButtonNamed(std::string_view name) {
    for (int i = 0; i < kButtons; ++i) {
        if (kNames[i] == name) return static_cast<Button>(i);
    }
    return std::nullopt;
}

void Gamepad::Connect(std::string_view name) {
    State& s = state();
    s.connected = true;
    s.name = name;
}

// A pad pulled out lets go of everything it held.
void Gamepad::Disconnect() {
    // The snapshots are left alone, so the next BeginFrame turns held buttons into ordinary
    // releases.
    State& s = state();
    s.connected = false;
    s.inUse = false;
    s.name.clear();
    s.buttons.fill(false);
    s.sticks[0] = s.sticks[1] = Vector2::zero;
}

void Gamepad::SetButton(Button button, bool down) {
    const int i = IndexOf(button);
    State& s = state();
    if (i < 0 || !s.connected) return;
    // Repeated reports of a button already down do not take the input back from the pointer.
    if (down && !s.buttons[i]) s.inUse = true;
    s.buttons[i] = down;
}

// Only a stick pushed past the dead zone takes the input over: one resting slightly off
// centre must not hide the mouse's place.
void Gamepad::SetStick(Stick stick, Vector2 raw) {
    State& s = state();
    if (!s.connected) return;
    Vector2& held = s.sticks[stick == Stick::left ? 0 : 1];
    // Compared before held is overwritten, so a tilted stick that keeps reporting the same place
    // does not set inUse again.
    const bool moved = raw.x != held.x || raw.y != held.y;
    held = raw;
    if (moved && ApplyDeadZone(raw, kDeadZone).sqrMagnitude() > 0.0f) s.inUse = true;
}

void Gamepad::PointerUsed() {
    state().inUse = false;
}

void Gamepad::BeginFrame() {
    State& s = state();
    // Must come before the next line, or both snapshots would be equal and no press or release
    // would show.
    s.previousButtons = s.frameButtons;
    s.frameButtons = s.buttons;
    s.frameSticks[0] = s.sticks[0];
    s.frameSticks[1] = s.sticks[1];
}

// The pad stays plugged in across an app restart, as a device does; what it held is let go.
void Gamepad::Reset() {
    State& s = state();
    const bool connected = s.connected;
    std::string name = std::move(s.name);
    // Clears the snapshots as well, so unlike Disconnect this produces no releases in the next
    // frame.
    s = State{};
    s.connected = connected;
    s.name = std::move(name);
}

}  // namespace quill::platform
