// The game on the desktop: SDL2 window, OpenGL renderer, fonts, input and the desktop's
// services around the same engine frames a headless run plays. The renderer joins the frame
// loop's render stage, so whatever drives the frames (the play loop, the scenario runner)
// draws in the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopOptions.h"

namespace quill::platform {

class DesktopRenderer;

class DesktopApp {
public:
    enum class Mode {
        play,       // the player's devices drive the game; the window follows the game
        scripted,   // a scenario drives the game in a visible window
        offscreen,  // nothing shown: screenshots, tests and benchmarks
    };

    // Opens everything; false with a message that says what is missing.
    static bool Start(const DesktopOptions& options, Mode mode, std::string* error);
    static void Stop();
    static bool started();

    // `quillmire`: plays the scene in the window until the player closes it.
    static int Play(const DesktopOptions& options);
    // `quillmire --screenshot PNG --frames N`: N frames offscreen, the last one to PNG.
    static int Screenshot(const DesktopOptions& options);
    // `quillmire --scenario F`: the scenario's steps drive the window frame by frame.
    static int RunScenario(const std::string& scenarioFile, const DesktopOptions& options);

    // The screen as the last frame drew it, RGBA, top row first.
    static std::vector<std::uint8_t> ReadScreen(int* width, int* height);
    // Null until started.
    static DesktopRenderer* renderer();
    // The OpenGL driver in use.
    static std::string driver();
};

}  // namespace quill::platform
