// Command-line settings of a run in a window: those of a headless run, and the window's own.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/headless/HeadlessOptions.h"
#include "platform/math/Rect.h"

namespace quill::platform {

struct DesktopOptions {
    HeadlessOptions run;
    // Write the last of `run.frames` frames here and exit.
    std::optional<std::string> screenshot;
    // The folder of the DejaVu fonts, when not Debian's.
    std::optional<std::string> fonts;
    bool fullScreen = false;
    // Open where the player left the window, full screen or not (kept in the preferences),
    // and store it again on quitting.
    bool rememberWindow = false;
    // The window's own area to open at when it is still on a display (desktop points).
    std::optional<Rect> windowBounds;
    int windowWidth = 1600;
    int windowHeight = 900;
};

}  // namespace quill::platform
