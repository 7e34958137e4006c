// The game's screen in pixels and the render resolution requested by the game.
#pragma once

#include "platform/render/Resolution.h"

namespace quill::platform {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // The render target size; the desktop backend scales it onto the window. A refresh rate of
    // 0 keeps the display's. Non-positive sizes are ignored.
    static void SetResolution(int width, int height, bool fullScreen = false,
                              int preferredRefreshRate = 0);
    static bool fullScreen() { return fullScreen_; }
    // The rate asked for with the last SetResolution, or the display's.
    static int refreshRate();

    // The display's own mode, which SetResolution does not change. A backend names it with
    // SetDisplay; until then it is the first resolution set since the app started (headless
    // boots with its --screen size).
    static Resolution currentResolution();
    static void SetDisplay(const Resolution& display);

    // Back to the 1920 x 1080 window of a fresh start, display unknown.
    static void Reset();

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline bool fullScreen_ = false;
    static inline int refreshRate_ = 0;
    static inline Resolution display_{};
    static inline bool displayKnown_ = false;
};

}  // namespace quill::platform
