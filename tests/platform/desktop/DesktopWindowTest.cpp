// The game's window on the display: it opens whole on it, however large it asks to be, so
// that nothing drawn along the screen's edges is out of sight.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/backend/desktop/DesktopWindow.h"

namespace quill::platform {
namespace {

TEST(DesktopWindowOnTheDisplay, OpensWholeOnADisplaySmallerThanItAsksFor) {
    // Without a display of their own, tests use SDL's offscreen one (1024 × 768).
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    DesktopWindow window;
    DesktopWindow::Settings settings;
    settings.vsync = false;
    std::string error;
    ASSERT_TRUE(window.Open(settings, &error)) << error;
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0, y = 0;
    SDL_GetWindowPosition(window.handle(), &x, &y);
    const Vector2 size = window.size();
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(static_cast<float>(x) + size.x, static_cast<float>(usable.x + usable.w));
    EXPECT_LE(static_cast<float>(y) + size.y, static_cast<float>(usable.y + usable.h));
    EXPECT_NEAR(size.x / size.y, 1600.0f / 900.0f, 0.01f) << "the shape asked for";
    if (usable.w >= settings.width && usable.h >= settings.height) {
        EXPECT_EQ(size, Vector2(1600, 900)) << "the size asked for, where it fits";
    }
    window.Close();
}

}  // namespace
}  // namespace quill::platform
