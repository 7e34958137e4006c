/*
 * Turns device writes that can arrive at any time into a snapshot that holds for one frame.
 * Setters change the live fields of one shared State; BeginFrame then moves the last snapshot into
 * the previous fields, copies the live ones and builds the touch list. Down and up edges come from
 * comparing the two snapshots, so a press or release shows only after the next BeginFrame.
 * mousePosition is the exception and reads the live pointer. The frame hooks run straight after
 * BeginFrame in the Input stage.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Gamepad.h"

namespace quill::platform {

namespace {
struct Finger {
    Vector2 position;
    bool down = false;
};

// Holds three generations of input: live as backends write it, frame as game code reads it, and
// previous for finding edges.
struct State {
    Vector2 pointer{0, 0};
    bool buttons[3] = {false, false, false};
    bool previousButtons[3] = {false, false, false};
    bool frameButtons[3] = {false, false, false};
    std::set<std::string, std::less<>> keys, previousKeys, frameKeys;
    std::string pendingText, frameText;
    float pendingScroll = 0.0f, frameScroll = 0.0f;
    // Fingers other than the pointer, as the backend last wrote them and as this frame saw them.
    std::map<int, Finger> fingers, frameFingers;
    Vector2 framePointer{0, 0};
    std::vector<Touch> touches;
};
State& state() {
    static State s;
    return s;
}

struct FrameHook {
    int order;
    std::function<void()> run;
};
// Registered from static initialisers, so it must not live in State (Reset clears State).
std::vector<FrameHook>& frameHooks() {
    // Built on the first call, so a hook added while another source file initialises finds the
    // list ready.
    static std::vector<FrameHook> hooks;
    return hooks;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

// Began, Moved/Stationary or Ended from this frame's and the last frame's finger state.
void AddTouch(std::vector<Touch>& touches, int id, bool wasDown, bool isDown, Vector2 before,
              Vector2 now) {
    if (!wasDown && !isDown) return;
    Touch touch;
    touch.fingerId = id;
    touch.position = now;
    if (!wasDown) {
        touch.phase = TouchPhase::Began;
    } else {
        touch.deltaPosition = now - before;
        const bool moved = touch.deltaPosition.x != 0.0f || touch.deltaPosition.y != 0.0f;
        // Ended wins over movement: going from (10, 10) to (13, 10) gives Moved while held but
        // Ended when lifted, with delta (3, 0) either way.
        touch.phase =
            !isDown ? TouchPhase::Ended : (moved ? TouchPhase::Moved : TouchPhase::Stationary);
    }
    touches.push_back(touch);
}

// Puts the primary button first as finger 0, then the other fingers in rising id order, because
// the set sorts the ids from both frames and drops duplicates.
void BuildTouches(State& s, Vector2 previousPointer, const std::map<int, Finger>& previous) {
    s.touches.clear();
    AddTouch(s.touches, 0, s.previousButtons[0], s.frameButtons[0], previousPointer,
             s.framePointer);
    std::set<int> ids;
    for (auto& [id, finger] : previous) ids.insert(id);
    for (auto& [id, finger] : s.frameFingers) ids.insert(id);
    for (int id : ids) {
        auto was = previous.find(id);
        auto is = s.frameFingers.find(id);
        const bool wasDown = was != previous.end() && was->second.down;
        const bool isDown = is != s.frameFingers.end() && is->second.down;
        const Vector2 before = wasDown ? was->second.position : Vector2::zero;
        const Vector2 now = is != s.frameFingers.end() ? is->second.position : before;
        AddTouch(s.touches, id, wasDown, isDown, before, now);
    }
    // Dropped only once the touches are built: a lifted finger has had its Ended by now and must
    // not be carried into the next frame's comparison.
    std::erase_if(s.frameFingers, [](const auto& entry) { return !entry.second.down; });
}

bool AnyKey(std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(),
                       [](std::string_view key) { return Input::GetKey(key); });
}

[[maybe_unused]] const bool registered = [] {
    // BeginFrame goes first so that hooks see this frame's edges. A hook must not add another,
    // since the insertion would invalidate this loop's iterators.
    Engine::AddStage(FrameStage::Input, [] {
        Input::BeginFrame();
        for (auto& hook : frameHooks()) hook.run();
    });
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

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[index];
}

float Input::GetAxis(std::string_view axis) {
    if (axis == "Horizontal") {
        // Opposite keys held together cancel: 1 - 1 gives 0.
        return (AnyKey({"RightArrow", "D"}) ? 1.0f : 0.0f) -
               (AnyKey({"LeftArrow", "A"}) ? 1.0f : 0.0f);
    }
    if (axis == "Vertical") {
        return (AnyKey({"UpArrow", "W"}) ? 1.0f : 0.0f) -
               (AnyKey({"DownArrow", "S"}) ? 1.0f : 0.0f);
    }
    return 0.0f;
}

void Input::SetPointer(const Vector2& pixels) {
    // Only a change counts as use, so writing the stored position again does not take the input
    // back from the pad.
    if (pixels.x != state().pointer.x || pixels.y != state().pointer.y) Gamepad::PointerUsed();
    state().pointer = pixels;
}
void Input::SetButton(int button, bool down) {
    if (!ValidButton(button)) return;
    if (state().buttons[button] != down) Gamepad::PointerUsed();
    state().buttons[button] = down;
}
void Input::SetPadPointer(const Vector2& pixels, bool primaryDown) {
    state().pointer = pixels;
    state().buttons[0] = primaryDown;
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
    if (delta != 0.0f) Gamepad::PointerUsed();
    state().pendingScroll += delta;
}

void Input::SetTouch(int fingerId, const Vector2& pixels) {
    if (fingerId == 0) {
        SetPointer(pixels);
        SetButton(0, true);
        return;
    }
    Gamepad::PointerUsed();
    state().fingers[fingerId] = {pixels, true};
}

void Input::ReleaseTouch(int fingerId) {
    if (fingerId == 0) {
        SetButton(0, false);
        return;
    }
    // Marked as up rather than erased, so the finger's last position survives until the next
    // BeginFrame, where its Ended touch is built from it.
    if (auto it = state().fingers.find(fingerId); it != state().fingers.end())
        it->second.down = false;
}

void Input::AddFrameHook(int order, std::function<void()> hook) {
    auto& hooks = frameHooks();
    // upper_bound lands after equal orders, so hooks of the same order run as added: with -100 and
    // 0 listed, -50 goes between them and a second 0 goes last.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int value, const FrameHook& h) { return value < h.order; });
    hooks.insert(at, {order, std::move(hook)});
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
    // A moved-from string has unspecified contents, so it is emptied before new text is appended.
    s.pendingText.clear();
    s.frameScroll = s.pendingScroll;
    s.pendingScroll = 0.0f;

    const Vector2 previousPointer = s.framePointer;
    s.framePointer = s.pointer;
    const std::map<int, Finger> previousFingers = std::move(s.frameFingers);
    s.frameFingers = s.fingers;
    // Lifted fingers leave the live map only after the frame copy has their final position;
    // otherwise the Ended touch would fall back to last frame's.
    std::erase_if(s.fingers, [](const auto& entry) { return !entry.second.down; });
    BuildTouches(s, previousPointer, previousFingers);
}

void Input::Reset() {
    // The previous snapshot goes too, so a button or key held at this moment reads as up without
    // giving an up edge.
    state() = State{};
}

}  // namespace quill::platform
