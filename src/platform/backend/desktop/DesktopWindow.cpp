/*
 * Opens an SDL window with an OpenGL context, places it on a display and copies finished pictures
 * into it. Open works in a fixed order: video, GL library, attributes, window, context, GL
 * functions, since later steps need the earlier ones; a failure fills the error text and leaves no
 * window open. The other methods check the window handle first and give zeros, false or nothing
 * without one. Present runs once per frame and ends with the buffer swap.
 */
#include "platform/backend/desktop/DesktopWindow.h"

#include <SDL.h>
#include <fmt/format.h>

#include <optional>
#include <vector>

#include "platform/backend/desktop/GlFunctions.h"
#include "platform/backend/desktop/ViewportFit.h"
#include "platform/backend/desktop/WindowMemory.h"
#include "platform/backend/desktop/WindowPlacement.h"

namespace quill::platform {

namespace {

// The primary display, where the window opens centred.
std::optional<Rect> PlaceOnDisplay(Vector2 requested, const WindowPlacement::Frame& frame) {
    // Display 0 is SDL's primary one. With no answer from SDL the caller gets no place, and Open
    // then centres the window at the size asked for.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
    return WindowPlacement::Place(requested,
                                  Rect(static_cast<float>(usable.x), static_cast<float>(usable.y),
                                       static_cast<float>(usable.w), static_cast<float>(usable.h)),
                                  frame);
}

// The usable areas of every display, in desktop points.
std::vector<Rect> UsableDisplays() {
    // A display whose bounds SDL cannot give is left out, so an index in this list need not be
    // SDL's display index.
    std::vector<Rect> displays;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
            displays.emplace_back(static_cast<float>(usable.x), static_cast<float>(usable.y),
                                  static_cast<float>(usable.w), static_cast<float>(usable.h));
    }
    return displays;
}

}  // namespace

DesktopWindow::~DesktopWindow() {
    Close();
}

// The window manager's title bar and borders are known only once the window exists; the
// window then shrinks or moves, if it must, so that they stay on the display too.
void DesktopWindow::MakeRoomForFrame(Vector2 requested) {
    WindowPlacement::Frame frame;
    const int unknown =
        SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
    // SDL returns nonzero when the borders cannot be read, as on a video driver without support
    // for it; the window then stays where Open put it.
    if (unknown != 0) return;
    // Without borders there is nothing to add: Open already placed the window using an empty
    // frame.
    if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;
    const std::optional<Rect> place = PlaceOnDisplay(requested, frame);
    if (!place) return;
    SDL_SetWindowSize(window_, static_cast<int>(place->width), static_cast<int>(place->height));
    SDL_SetWindowPosition(window_, static_cast<int>(place->x), static_cast<int>(place->y));
}

bool DesktopWindow::Open(const Settings& settings, std::string* error) {
    // Opening again replaces the old window and context instead of leaking them.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = fmt::format("no video: {}", SDL_GetError());
        return false;
    }
    // Held for the process's life: SDL would unload the GL driver with the last window, and
    // the driver's lasting allocations would then read as leaks of unknown origin.
    static const bool driverHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    // The static keeps the result of the first try for the whole process: after a failure, later
    // calls stop here as well without loading again.
    if (!driverHeld) {
        *error = fmt::format("no OpenGL library: {}", SDL_GetError());
        return false;
    }
    // SDL reads these attributes while it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window only ever receives a finished picture: it needs no depth of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const Vector2 requested{static_cast<float>(settings.width),
                            static_cast<float>(settings.height)};
    // A hidden window is never seen: it keeps the size asked for, whatever the display.
    const std::optional<Rect> remembered =
        settings.hidden || !settings.remembered
            ? std::nullopt
            : WindowMemory::Restore(*settings.remembered, UsableDisplays());
    // A hidden window gets no place, a remembered one wins over the display, and otherwise the
    // requested size is fitted to the primary display. The frame is empty here because its borders
    // cannot be measured before the window exists.
    const std::optional<Rect> place = settings.hidden ? std::nullopt
                                      : remembered    ? remembered
                                                      : PlaceOnDisplay(requested, {});
    window_ = place ? SDL_CreateWindow("Quillmire", static_cast<int>(place->x),
                                       static_cast<int>(place->y), static_cast<int>(place->width),
                                       static_cast<int>(place->height), flags)
                    : SDL_CreateWindow("Quillmire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (!window_) {
        *error = fmt::format("no window ({} video driver): {}",
                             SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "no",
                             SDL_GetError());
        return false;
    }
    // Only a window fitted to the display is corrected for its borders; a remembered place is kept
    // as restored, so that it does not shift from one run to the next.
    if (place && !remembered) MakeRoomForFrame(requested);
    // Creating the context also makes it current, which the function loading, the swap interval
    // and the driver strings below rely on.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        *error = fmt::format("no OpenGL 3.3 core context ({} video driver): {}",
                             SDL_GetCurrentVideoDriver(), SDL_GetError());
        Close();
        return false;
    }
    std::string missing;
    if (!GlFunctions::Load(&missing)) {
        *error = "the OpenGL driver lacks " + missing;
        Close();
        return false;
    }
    // The interval belongs to the current context, so it is set again for a newly opened one.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    const auto text = [](GLenum name) {
        // glGetString may give null, which a std::string must not be built from.
        const GLubyte* value = gl::glGetString(name);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    driver_ = text(GL_VERSION) + " | " + text(GL_RENDERER);
    return true;
}

// The context goes before the window it was made for. Both pointers are cleared, so a second call
// does nothing; Open and the destructor depend on that.
void DesktopWindow::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

Vector2 DesktopWindow::size() const {
    // SDL leaves these alone when there is no window, so the size is then 0 by 0.
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 DesktopWindow::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Rect DesktopWindow::bounds() const {
    if (!window_) return {};
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    return Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                static_cast<float>(height));
}

bool DesktopWindow::fullScreen() const {
    // The desktop full screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test holds for
    // both kinds of full screen.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DesktopWindow::SetFullScreen(bool fullScreen) {
    // Asking for the current state does nothing, which spares the window a needless mode change.
    if (!window_ || fullScreen == this->fullScreen()) return;
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopWindow::Present(unsigned screenFramebuffer, int width, int height) {
    if (!window_) return;
    const Vector2 drawable = drawableSize();
    const Rect box =
        ViewportFit::Letterbox({static_cast<float>(width), static_cast<float>(height)}, drawable);
    // The whole window is cleared at each frame because the blit covers only the box, and after a
    // swap the back buffer's old content is undefined. Both the clear and the blit obey the
    // scissor test, so it must be off when this is called.
    gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    gl::glClearColor(0, 0, 0, 1);
    gl::glClear(GL_COLOR_BUFFER_BIT);
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFramebuffer);
    const auto x0 = static_cast<GLint>(box.xMin()), y0 = static_cast<GLint>(box.yMin());
    const auto x1 = static_cast<GLint>(box.xMax()), y1 = static_cast<GLint>(box.yMax());
    // At equal size the pixels are copied one to one; only a real change of size needs the
    // blending of GL_LINEAR.
    const bool same = x1 - x0 == width && y1 - y0 == height;
    gl::glBlitFramebuffer(0, 0, width, height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
    // Read and draw are now both bound to the window's framebuffer, so the next pass must bind its
    // own target.
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

}  // namespace quill::platform
