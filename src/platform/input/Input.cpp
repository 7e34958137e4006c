#include "platform/input/Input.h"

#include "platform/engine/Engine.h"

namespace quill::platform {

namespace {
struct State {
    Vector2 pointer{0, 0};
    bool buttons[3] = {false, false, false};
    bool previousButtons[3] = {false, false, false};
    bool frameButtons[3] = {false, false, false};
    std::set<std::string, std::less<>> keys, previousKeys, frameKeys;
    std::string pendingText, frameText;
    float pendingScroll = 0.0f, frameScroll = 0.0f;
};
State& state() {
    static State s;
    return s;
}
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Input, [] { Input::BeginFrame(); });
    Engine::AddAppResetHook([] { Input::Reset(); });
    return true;
}();
}  // namespace

Vector2 Input::mousePosition() {
    return state().pointer;
}
bool Input::GetMouseButton(int button) {
    return ValidButton(button) && state().frameButtons[button];
}
bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && state().frameButtons[button] && !state().previousButtons[button];
}
bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && !state().frameButtons[button] && state().previousButtons[button];
}
bool Input::GetKey(std::string_view key) {
    return state().frameKeys.contains(key);
}
bool Input::GetKeyDown(std::string_view key) {
    return state().frameKeys.contains(key) && !state().previousKeys.contains(key);
}
bool Input::GetKeyUp(std::string_view key) {
    return !state().frameKeys.contains(key) && state().previousKeys.contains(key);
}
const std::string& Input::inputString() {
    return state().frameText;
}
float Input::mouseScrollDelta() {
    return state().frameScroll;
}

void Input::SetPointer(const Vector2& pixels) {
    state().pointer = pixels;
}
void Input::SetButton(int button, bool down) {
    if (ValidButton(button)) state().buttons[button] = down;
}
void Input::SetKey(std::string_view key, bool down) {
    if (down)
        state().keys.emplace(key);
    else if (auto it = state().keys.find(key); it != state().keys.end())
        state().keys.erase(it);
}
void Input::AddText(std::string_view text) {
    state().pendingText += text;
}
void Input::AddScroll(float delta) {
    state().pendingScroll += delta;
}

void Input::BeginFrame() {
    State& s = state();
    for (int i = 0; i < 3; ++i) {
        s.previousButtons[i] = s.frameButtons[i];
        s.frameButtons[i] = s.buttons[i];
    }
    s.previousKeys = s.frameKeys;
    s.frameKeys = s.keys;
    s.frameText = std::move(s.pendingText);
    s.pendingText.clear();
    s.frameScroll = s.pendingScroll;
    s.pendingScroll = 0.0f;
}

void Input::Reset() {
    state() = State{};
}

}  // namespace quill::platform
