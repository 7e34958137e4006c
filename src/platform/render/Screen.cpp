/*
 * Keeps the resolution the game asks for apart from the display's own mode, which stands in
 * wherever the game named no refresh rate. An app reset clears both.
 */
#include "platform/render/Screen.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace quill::platform {

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { Screen::Reset(); });
    return true;
}();
}  // namespace

void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
    refreshRate_ = std::max(preferredRefreshRate, 0);
    // With the display unknown, a first request of 1280 x 720 at rate 0 records a 1280 x 720
    // display at 60 Hz; later requests leave that record alone.
    if (!displayKnown_) SetDisplay({width, height, refreshRate_ > 0 ? refreshRate_ : 60});
}

int Screen::refreshRate() {
    return refreshRate_ > 0 ? refreshRate_ : currentResolution().refreshRate;
}

Resolution Screen::currentResolution() {
    if (displayKnown_) return display_;
    return {width_, height_, 60};
}

void Screen::SetDisplay(const Resolution& display) {
    if (display.width <= 0 || display.height <= 0) return;
    display_ = display;
    // Keeps refreshRate() from falling back to a rate of zero.
    if (display_.refreshRate <= 0) display_.refreshRate = 60;
    displayKnown_ = true;
}

void Screen::Reset() {
    width_ = 1920;
    height_ = 1080;
    fullScreen_ = false;
    refreshRate_ = 0;
    display_ = {};
    displayKnown_ = false;
}

}  // namespace quill::platform
