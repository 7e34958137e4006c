#include "platform/input/GamepadPointer.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::platform {

namespace {

struct State {
    Vector2 position;
    bool placed = false;
    bool lookClaimed = false;
    bool pressing = false;
};
State& state() {
    static State s;
    return s;
}

Vector2 Centre() {
    return {static_cast<float>(Screen::width()) * 0.5f,
            static_cast<float>(Screen::height()) * 0.5f};
}

[[maybe_unused]] const bool registered = [] {
    // After the pad's edges are taken (-100), before the UI routes the pointer (0).
    Input::AddFrameHook(-50, [] { GamepadPointer::Update(); });
    Engine::AddSceneEndHook([] { GamepadPointer::Reset(); });
    Engine::AddAppResetHook([] { GamepadPointer::Reset(); });
    return true;
}();

}  // namespace

Vector2 GamepadPointer::position() {
    return state().placed ? state().position : Centre();
}

bool GamepadPointer::visible() {
    return Gamepad::inUse() && !TouchScreenKeyboard::visible();
}

void GamepadPointer::StickLooks() {
    state().lookClaimed = true;
}

// The pointer written here is the next frame's: the press lands one frame after A, as a
// click's release lands one frame after its press.
void GamepadPointer::Update() {
    State& s = state();
    const bool looking = s.lookClaimed;
    s.lookClaimed = false;
    if (!s.placed || looking) {
        s.position = Centre();
        s.placed = true;
    }
    if (!looking) {
        const Vector2 tilt = Gamepad::GetStick(Gamepad::Stick::left);
        const float step =
            kCursorSpeed * static_cast<float>(Screen::height()) * Time::unscaledDeltaTime();
        s.position.x =
            std::clamp(s.position.x + tilt.x * step, 0.0f, static_cast<float>(Screen::width()));
        s.position.y =
            std::clamp(s.position.y + tilt.y * step, 0.0f, static_cast<float>(Screen::height()));
    }
    // While a text field has focus, A types on the pad's keyboard instead.
    const bool typing = TouchScreenKeyboard::visible();
    const bool held = Gamepad::GetButton(Gamepad::Button::a) && !typing;
    if (held) {
        Input::SetPadPointer(s.position, true);
        s.pressing = true;
    } else if (s.pressing) {
        Input::SetPadPointer(s.position, false);
        s.pressing = false;
    }
}

void GamepadPointer::Reset() {
    state() = State{};
}

}  // namespace quill::platform
