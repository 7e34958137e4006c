// The player's mouse and keyboard as the engine's input: the mouse is the pointer and a
// single finger, the wheel scrolls, Ctrl+wheel or a drag with both buttons held pinches with a
// second finger, keys go by name, and typing reaches the focused text field while the
// on-screen keyboard model is open; a game controller (SDL's game controller API, plugged in
// or out at any time) becomes the engine's Gamepad, one pad at a time. Events wait in a queue so
// that no frame sees a button or key change twice: a click quicker than a frame is pressed in one
// frame and released in the next, never lost.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <deque>
#include <memory>
#include <set>
#include <string>

#include "platform/math/Vector2.h"

namespace quill::platform {

class DesktopWindow;

class DesktopInput {
public:
    struct WindowEvents {
        bool quit = false;
        bool resized = false;
        bool toggleFullScreen = false;
    };

    // The width of a pinch as it starts, and how much one wheel notch widens it.
    static constexpr float kPinchSpread = 160.0f;
    static constexpr float kPinchStep = 1.15f;
    // A wheel pinch ends this long after the last notch.
    static constexpr float kPinchLinger = 0.3f;

    // Everything SDL has queued, behind what earlier frames held back. Device input reaches
    // Input only with `devices`: a scenario plays its own input in the window.
    WindowEvents Pump(const DesktopWindow& window, bool devices);

    // Adds one event to the queue; Deliver hands it on.
    void Queue(const SDL_Event& event);
    // Hands the queue to Input in order, up to an event that would change a button or key
    // already changed by this delivery: that one and all after it wait for the next frame.
    // `window` and `screen` map the pointer.
    void Deliver(Vector2 window, Vector2 screen, WindowEvents& events);
    // One event at once, for Deliver and for tests.
    void Handle(const SDL_Event& event, Vector2 window, Vector2 screen, WindowEvents& events);
    std::size_t queued() const { return queue_.size(); }
    // Once a frame before the engine's: pinch fingers and text entry. `now` in seconds.
    void BeforeFrame(float now);
    // Lets go of every key and button, as when the window loses focus.
    void ReleaseAll();

    // A stick axis as SDL reads it (-32768 to 32767, down positive) as the engine's (-1 to 1,
    // up positive).
    static float AxisValue(Sint16 value, bool vertical);

private:
    enum class Pinch { none, wheel, buttons };
    // The buttons and keys changed by one delivery.
    struct Changed {
        bool buttons[3] = {false, false, false};
        std::set<std::string> keys;
        std::set<int> padButtons;
        bool any() const {
            return buttons[0] || buttons[1] || buttons[2] || !keys.empty() || !padButtons.empty();
        }
    };

    // False when `event` must wait for the next frame; otherwise notes what it changes.
    bool TakeChange(const SDL_Event& event, Changed& changed) const;
    void Key(const SDL_KeyboardEvent& key, bool down, WindowEvents& events);
    void Button(int button, bool down);
    void PlaceWheelFingers();
    void EndPinch();
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID instance);
    void PadAxis(const SDL_ControllerAxisEvent& axis);

    Vector2 pointer_;
    bool buttons_[3] = {false, false, false};
    std::set<std::string> keys_;
    Pinch pinch_ = Pinch::none;
    Vector2 centre_;
    float spread_ = kPinchSpread;
    float steps_ = 0.0f;
    bool placed_ = false;
    float lastNotch_ = 0.0f;
    float now_ = 0.0f;
    bool textInput_ = false;
    std::deque<SDL_Event> queue_;
    struct ClosePadHandle {
        void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    };
    std::unique_ptr<SDL_GameController, ClosePadHandle> pad_;
    SDL_JoystickID padId_ = -1;
    std::set<int> padButtons_;
    Sint16 padAxes_[SDL_CONTROLLER_AXIS_MAX] = {};
};

}  // namespace quill::platform
