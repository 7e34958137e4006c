// The game's screen in pixels and the render resolution requested by the game.
#pragma once

namespace quill::platform {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // The render target size; the desktop backend scales it onto the window.
    static void SetResolution(int width, int height, bool fullScreen = false);
    static bool fullScreen() { return fullScreen_; }

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline bool fullScreen_ = false;
};

inline void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    fullScreen_ = fullScreen;
}

}  // namespace quill::platform
