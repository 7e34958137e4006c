// The game's window and its OpenGL 3.3 core context: resizable, full screen on request, whole
// on the display (shrunk to fit a smaller one), and showing the screen buffer scaled into it
// with bars where the shapes differ.
#pragma once

#include <optional>
#include <string>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

struct SDL_Window;

namespace quill::platform {

class DesktopWindow {
public:
    struct Settings {
        // The size asked for; a shown window gets less on a display too small for it.
        int width = 1600;
        int height = 900;
        bool fullScreen = false;
        // Offscreen runs (screenshots, tests, benchmarks) keep it out of sight.
        bool hidden = false;
        // Wait for the display at each frame.
        bool vsync = true;
        // Where the player left the window last time (its own area, desktop points): used
        // when it is still on a display, instead of the size asked for.
        std::optional<Rect> remembered;
    };

    DesktopWindow() = default;
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // SDL's video, the window, the context and its GL functions; false with what failed.
    bool Open(const Settings& settings, std::string* error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // In window coordinates, and in the drawable's pixels (they differ on high-density screens).
    Vector2 size() const;
    Vector2 drawableSize() const;
    bool fullScreen() const;
    void SetFullScreen(bool fullScreen);
    // The window's own area on the desktop: its place and size in desktop points.
    Rect bounds() const;
    // The screen buffer scaled into the window, then shown.
    void Present(unsigned screenFramebuffer, int width, int height);
    // The GL driver, as "version | renderer".
    const std::string& driver() const { return driver_; }
    SDL_Window* handle() const { return window_; }

private:
    void MakeRoomForFrame(Vector2 requested);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string driver_;
};

}  // namespace quill::platform
