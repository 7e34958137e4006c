// Where the game's window opens on the desktop: whole on the display's usable area. A window
// larger than the display would open centred with its edges out of sight, and with them
// whatever is drawn along the screen's edges.
#pragma once

#include <optional>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class WindowPlacement {
public:
    // What the window manager draws around the window's own area, in desktop points.
    struct Frame {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // The window's own area for a `requested` size on a display whose `usable` area (desktop
    // points, origin top-left, without task bars) is given: the requested size where it fits
    // with its frame, else shrunk to fit keeping its shape; centred in the area. None when
    // the area or the request is empty, so the caller keeps the windowing system's choice.
    static std::optional<Rect> Place(Vector2 requested, const Rect& usable, const Frame& frame);
};

}  // namespace quill::platform
