/*
 * Turns SDL's events into calls on Input and Gamepad. Pump polls them into queue_, and Deliver
 * lets TakeChange judge the front event before Handle applies it. The judgement compares each
 * event with buttons_, keys_ and padButtons_, which Handle's helpers update, so the state must be
 * current before the next event is looked at. Wheel pinches are only recorded by Handle;
 * BeforeFrame, called once a frame with the clock, places and moves their fingers, and also
 * switches SDL's text input on and off.
 */
#include "platform/backend/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/KeyNames.h"
#include "platform/backend/desktop/ViewportFit.h"
#include "platform/engine/Log.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::platform {

namespace {

// The result indexes buttons_ and Changed::buttons, which hold three entries; side buttons give
// -1, and callers must test for it before indexing.
int ButtonOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
    }
    return -1;
}

// Pad buttons outside this list give nothing, so they never reach Gamepad, though padButtons_
// still records them by SDL's number.
std::optional<Gamepad::Button> PadButtonOf(Uint8 sdl) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A:
            return Gamepad::Button::a;
        case SDL_CONTROLLER_BUTTON_B:
            return Gamepad::Button::b;
        case SDL_CONTROLLER_BUTTON_X:
            return Gamepad::Button::x;
        case SDL_CONTROLLER_BUTTON_Y:
            return Gamepad::Button::y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Gamepad::Button::back;
        case SDL_CONTROLLER_BUTTON_START:
            return Gamepad::Button::start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Gamepad::Button::leftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Gamepad::Button::rightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return Gamepad::Button::leftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return Gamepad::Button::rightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Gamepad::Button::dpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Gamepad::Button::dpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Gamepad::Button::dpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Gamepad::Button::dpadRight;
    }
    return std::nullopt;
}

// The second finger of a two-button pinch mirrors the pointer about a point this far left of
// where the pinch began, so that the fingers start apart.
constexpr float kButtonPinchOffset = 60.0f;

}  // namespace

DesktopInput::WindowEvents DesktopInput::Pump(const DesktopWindow& window, bool devices) {
    WindowEvents events;
    const Vector2 size = window.size();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Events read in this mode are dropped, not queued, so device input made during a scenario
        // is not replayed afterwards.
        if (!devices) {
            // Only what the window itself needs while a scenario plays the input.
            if (event.type == SDL_QUIT) events.quit = true;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                events.resized = true;
            continue;
        }
        Queue(event);
    }
    // Runs even when SDL had nothing new, since events held back by an earlier frame may be
    // waiting.
    if (devices) Deliver(size, screen, events);
    return events;
}

void DesktopInput::Queue(const SDL_Event& event) {
    queue_.push_back(event);
}

// Changes nothing but `changed`. An event that leaves the state as it is, such as a press of a
// button already down, returns true and uses up no change.
bool DesktopInput::TakeChange(const SDL_Event& event, Changed& changed) const {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonOf(event.button.button);
            // The index test comes first, as -1 must not reach buttons_.
            if (button < 0 || buttons_[button] == (event.type == SDL_MOUSEBUTTONDOWN)) return true;
            if (changed.buttons[button]) return false;
            changed.buttons[button] = true;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return true;
            const std::string name = KeyNames::Of(event.key.keysym.sym);
            if (name.empty() || keys_.contains(name) == (event.type == SDL_KEYDOWN)) return true;
            // The insert fails when this key already changed in this delivery, and that makes the
            // event wait.
            return changed.keys.insert(name).second;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // A press quicker than a frame is seen down in one frame and up in the next.
            const int button = event.cbutton.button;
            if (!pad_ || event.cbutton.which != padId_ ||
                padButtons_.contains(button) == (event.type == SDL_CONTROLLERBUTTONDOWN))
                return true;
            return changed.padButtons.insert(button).second;
        }
        case SDL_WINDOWEVENT:
            // Letting go of everything would undo this frame's presses.
            return event.window.event != SDL_WINDOWEVENT_FOCUS_LOST || !changed.any();
    }
    return true;
}

// Each event is applied before the next is judged. With press and release of the left button
// queued, the press sets buttons_[0]; the release then differs from it, finds changed.buttons[0]
// set and stays at the front for the next call.
void DesktopInput::Deliver(Vector2 window, Vector2 screen, WindowEvents& events) {
    Changed changed;
    while (!queue_.empty() && TakeChange(queue_.front(), changed)) {
        // A copy, because pop_front destroys the element that a reference would point to.
        const SDL_Event event = queue_.front();
        queue_.pop_front();
        Handle(event, window, screen, events);
    }
}

void DesktopInput::Handle(const SDL_Event& event, Vector2 window, Vector2 screen,
                          WindowEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            return;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        case SDL_MOUSEMOTION:
            // Kept up to date during a wheel pinch too, while Input is not told: finger 0 then
            // belongs to the pinch, and EndPinch sends the pointer's latest place.
            pointer_ = ViewportFit::ToScreen(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, window,
                screen);
            if (pinch_ == Pinch::wheel) return;
            Input::SetPointer(pointer_);
            if (pinch_ == Pinch::buttons)
                Input::SetTouch(1, (centre_ - Vector2(kButtonPinchOffset, 0)) * 2.0f - pointer_);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The click's own position is sent before the button, so the press lands there even
            // without a motion event before it.
            pointer_ = ViewportFit::ToScreen(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}, window,
                screen);
            if (pinch_ != Pinch::wheel) Input::SetPointer(pointer_);
            const int button = ButtonOf(event.button.button);
            if (button >= 0) Button(button, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            const float notches = event.wheel.preciseY;
            if ((SDL_GetModState() & KMOD_CTRL) == 0) {
                Input::AddScroll(notches);
                return;
            }
            // Ctrl+wheel during a two-button pinch does nothing, as that pinch already owns the
            // second finger.
            if (pinch_ == Pinch::none) {
                pinch_ = Pinch::wheel;
                centre_ = pointer_;
                spread_ = kPinchSpread;
                placed_ = false;
                steps_ = 0.0f;
            }
            if (pinch_ == Pinch::wheel) {
                steps_ += notches;
                // The time of the latest BeforeFrame, since events are handled without a clock of
                // their own.
                lastNotch_ = now_;
            }
            return;
        }
        case SDL_KEYDOWN:
            Key(event.key, true, events);
            return;
        case SDL_KEYUP:
            Key(event.key, false, events);
            return;
        case SDL_TEXTINPUT:
            Input::AddText(event.text.text);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            OpenPad(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(event.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!pad_ || event.cbutton.which != padId_) return;
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (down)
                padButtons_.insert(event.cbutton.button);
            else
                padButtons_.erase(event.cbutton.button);
            if (const auto button = PadButtonOf(event.cbutton.button))
                Gamepad::SetButton(*button, down);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (pad_ && event.caxis.which == padId_) PadAxis(event.caxis);
            return;
    }
}

float DesktopInput::AxisValue(Sint16 value, bool vertical) {
    // SDL's range is lopsided: -32768 / 32767 falls just below -1, so the low end is clamped,
    // while 32767 gives exactly 1.
    const float unit = std::max(static_cast<float>(value) / 32767.0f, -1.0f);
    return vertical ? -unit : unit;
}

// The first pad plugged in plays; another waits until that one is pulled out.
void DesktopInput::OpenPad(int deviceIndex) {
    if (pad_) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Info("Gamepad: cannot open controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    pad_.reset(pad);
    // SDL names a pad by device index when it is added but by instance id in its later events, so
    // the id is kept to match those.
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // What the previous pad held must not count as held on this one.
    padButtons_.clear();
    std::fill(std::begin(padAxes_), std::end(padAxes_), Sint16{0});
    const char* name = SDL_GameControllerName(pad);
    Gamepad::Connect(name ? name : "Gamepad");
    Log::Info("Gamepad connected: {}", Gamepad::name());
}

void DesktopInput::ClosePad(SDL_JoystickID instance) {
    if (!pad_ || instance != padId_) return;
    pad_.reset();
    padId_ = -1;
    padButtons_.clear();
    Gamepad::Disconnect();
    Log::Info("Gamepad disconnected");
    // Pads added while another was playing were passed over by OpenPad, so they are looked for
    // here; the loop stops at the first that opens.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i) {
        if (SDL_IsGameController(i)) OpenPad(i);
    }
}

void DesktopInput::PadAxis(const SDL_ControllerAxisEvent& axis) {
    if (axis.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    // An event carries one axis but Gamepad takes a stick as a pair, so the last value of each
    // axis is remembered. Trigger values are stored and go no further.
    padAxes_[axis.axis] = axis.value;
    const auto stick = [&](int x, int y) {
        return Vector2(AxisValue(padAxes_[x], false), AxisValue(padAxes_[y], true));
    };
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX || axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Gamepad::SetStick(Gamepad::Stick::left,
                          stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
    if (axis.axis == SDL_CONTROLLER_AXIS_RIGHTX || axis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
        Gamepad::SetStick(Gamepad::Stick::right,
                          stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
}

// The full-screen shortcuts only raise a flag; the key itself still goes on to Input like any
// other.
void DesktopInput::Key(const SDL_KeyboardEvent& key, bool down, WindowEvents& events) {
    const SDL_Keycode code = key.keysym.sym;
    if (down && !key.repeat &&
        (code == SDLK_F11 ||
         ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT))))
        events.toggleFullScreen = true;
    if (key.repeat) {
        // A held Backspace keeps deleting, as typing does.
        if (down && code == SDLK_BACKSPACE && textInput_) Input::AddText("\b");
        return;
    }
    const std::string name = KeyNames::Of(code);
    if (name.empty()) return;
    Input::SetKey(name, down);
    if (down)
        keys_.insert(name);
    else
        keys_.erase(name);
}

void DesktopInput::Button(int button, bool down) {
    // Stored first, since both pinch tests below read the new state: letting go of either button
    // ends the pinch, and the second one down begins it.
    buttons_[button] = down;
    if (pinch_ == Pinch::buttons && !(buttons_[0] && buttons_[1])) {
        Input::ReleaseTouch(1);
        pinch_ = Pinch::none;
    }
    if (pinch_ == Pinch::none && buttons_[0] && buttons_[1]) {
        pinch_ = Pinch::buttons;
        centre_ = pointer_;
        // The pointer is still at the centre here, so for a centre of (500, 300) the second finger
        // lands at (380, 300), 120 apart. Moving the pointer to (520, 300) puts it at (360, 300),
        // 160 apart.
        Input::SetTouch(1, (centre_ - Vector2(kButtonPinchOffset, 0)) * 2.0f - pointer_);
    }
    if (pinch_ != Pinch::wheel) Input::SetButton(button, down);
}

void DesktopInput::PlaceWheelFingers() {
    const Vector2 half{spread_ * 0.5f, 0.0f};
    Input::SetTouch(0, centre_ - half);
    Input::SetTouch(1, centre_ + half);
}

// Both fingers lift before the mouse takes the first one back, with the left button as it really
// is now.
void DesktopInput::EndPinch() {
    Input::ReleaseTouch(1);
    Input::ReleaseTouch(0);
    Input::SetButton(0, buttons_[0]);
    Input::SetPointer(pointer_);
    pinch_ = Pinch::none;
}

void DesktopInput::BeforeFrame(float now) {
    now_ = now;
    if (pinch_ == Pinch::wheel) {
        const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
        // A pinch not yet placed cannot end, so its fingers touch for at least one frame even if
        // Ctrl is already up.
        if (placed_ && (!ctrl || now - lastNotch_ > kPinchLinger)) {
            EndPinch();
        } else if (!placed_) {
            // The fingers land first; the notch that began the pinch moves them next frame.
            PlaceWheelFingers();
            placed_ = true;
            // The linger counts from the landing, not from the notch before it.
            lastNotch_ = now;
        } else if (steps_ != 0.0f) {
            // Notches multiply, so equal turns up and down cancel out within the limits: from 160,
            // two up give 160 * 1.15 * 1.15 = 211.6, and one down gives about 139.
            spread_ = std::clamp(spread_ * std::pow(kPinchStep, steps_), 20.0f, 8000.0f);
            // Notches are used once; left standing, they would widen the pinch again every frame.
            steps_ = 0.0f;
            PlaceWheelFingers();
        }
    }
    const bool typing = TouchScreenKeyboard::visible();
    // SDL is called only when the keyboard opens or closes, not every frame.
    if (typing != textInput_) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        textInput_ = typing;
    }
}

void DesktopInput::ReleaseAll() {
    for (int button : padButtons_) {
        if (const auto pad = PadButtonOf(static_cast<Uint8>(button)))
            Gamepad::SetButton(*pad, false);
    }
    padButtons_.clear();
    for (const std::string& key : keys_) Input::SetKey(key, false);
    keys_.clear();
    // Must come before the loop: during a wheel pinch Button keeps releases from Input. For a
    // two-button pinch, the loop's first release lifts the second finger.
    if (pinch_ == Pinch::wheel) EndPinch();
    for (int button = 0; button < 3; ++button) {
        if (buttons_[button]) Button(button, false);
    }
}

}  // namespace quill::platform
