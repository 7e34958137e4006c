// The player's mouse and keyboard as the engine's input: the mouse is the pointer and a
// single finger, the wheel scrolls, Ctrl+wheel or a drag with both buttons held pinches with a
// second finger, keys go by name, and typing reaches the focused text field while the
// on-screen keyboard model is open.
#pragma once

#include <SDL_events.h>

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

    // Everything SDL has queued. Device input reaches Input only with `devices`: a scenario
    // plays its own input in the window.
    WindowEvents Pump(const DesktopWindow& window, bool devices);
    // One event, for the pump and for tests; `window` and `screen` map the pointer.
    void Handle(const SDL_Event& event, Vector2 window, Vector2 screen, WindowEvents& events);
    // Once a frame before the engine's: pinch fingers and text entry. `now` in seconds.
    void BeforeFrame(float now);
    // Lets go of every key and button, as when the window loses focus.
    void ReleaseAll();

private:
    enum class Pinch { none, wheel, buttons };

    void Key(const SDL_KeyboardEvent& key, bool down, WindowEvents& events);
    void Button(int button, bool down);
    void PlaceWheelFingers();
    void EndPinch();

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
};

}  // namespace quill::platform
