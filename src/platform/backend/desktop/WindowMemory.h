// The window's place, size and full-screen state, kept in the preferences between runs so
// that the game opens where the player left it.
#pragma once

#include <optional>
#include <vector>

#include "platform/math/Rect.h"

namespace quill::platform {

class WindowMemory {
public:
    struct Geometry {
        // The window's own area in desktop points, as it was last shown as a window; none
        // when it was never shown as one.
        std::optional<Rect> bounds;
        bool fullScreen = false;
    };

    // Smaller than this, the window is of no use to play in: a stored size below it is raised.
    static constexpr float kMinWidth = 480.0f;
    static constexpr float kMinHeight = 270.0f;
    // How much of the window's top edge must lie on a display for the player to grab it.
    static constexpr float kGrip = 64.0f;

    // What the preferences hold; none when nothing was stored. Unusable sizes read as none.
    static std::optional<Geometry> Read();
    static void Write(const Geometry& geometry);

    // The stored area on today's displays (their usable areas): none when its top edge is on
    // none of them (a display since unplugged), so the window is placed afresh; else raised to
    // the least size and shrunk to the display it is on.
    static std::optional<Rect> Restore(const Rect& stored, const std::vector<Rect>& displays);
};

}  // namespace quill::platform
