// Command-line settings of a run in a window: those of a headless run, and the window's own.
#pragma once

#include <optional>
#include <string>

#include "platform/backend/headless/HeadlessOptions.h"

namespace quill::platform {

struct DesktopOptions {
    HeadlessOptions run;
    // Write the last of `run.frames` frames here and exit.
    std::optional<std::string> screenshot;
    // The folder of the DejaVu fonts, when not Debian's.
    std::optional<std::string> fonts;
    bool fullScreen = false;
    int windowWidth = 1600;
    int windowHeight = 900;
};

}  // namespace quill::platform
