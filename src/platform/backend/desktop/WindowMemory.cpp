/*
 * Keeps a window's full-screen flag and bounds in Preferences as whole numbers, and fits stored
 * bounds to the displays at hand. Read and Write share one set of keys. Restore touches no
 * preferences: it returns a rectangle moved and sized to lie on one display, or nothing when no
 * display holds enough of the window's top edge.
 */
#include "platform/backend/desktop/WindowMemory.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Preferences.h"

namespace quill::platform {

namespace {
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullScreen = "windowFullScreen";

// The length of [a0, a1] that lies within [b0, b1].
float Overlap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::min(a1, b1) - std::max(a0, b0));
}
}  // namespace

std::optional<WindowMemory::Geometry> WindowMemory::Read() {
    if (!Preferences::HasKey(kFullScreen) && !Preferences::HasKey(kWidth)) return std::nullopt;
    Geometry geometry;
    geometry.fullScreen = Preferences::GetInt(kFullScreen) != 0;
    const int width = Preferences::GetInt(kWidth);
    const int height = Preferences::GetInt(kHeight);
    // Without a positive size the flag is still returned, with bounds unset.
    if (width > 0 && height > 0)
        geometry.bounds = Rect(static_cast<float>(Preferences::GetInt(kX)),
                               static_cast<float>(Preferences::GetInt(kY)),
                               static_cast<float>(width), static_cast<float>(height));
    return geometry;
}

void WindowMemory::Write(const Geometry& geometry) {
    Preferences::SetInt(kFullScreen, geometry.fullScreen ? 1 : 0);
    // The stored place is left as it was, so a later Read still finds it.
    if (!geometry.bounds) return;
    const Rect& bounds = *geometry.bounds;
    Preferences::SetInt(kX, static_cast<int>(std::lround(bounds.x)));
    Preferences::SetInt(kY, static_cast<int>(std::lround(bounds.y)));
    Preferences::SetInt(kWidth, static_cast<int>(std::lround(bounds.width)));
    Preferences::SetInt(kHeight, static_cast<int>(std::lround(bounds.height)));
}

std::optional<Rect> WindowMemory::Restore(const Rect& stored, const std::vector<Rect>& displays) {
    if (!(stored.width > 0.0f) || !(stored.height > 0.0f)) return std::nullopt;
    // The first display that passes wins, even if a later one holds more of the window.
    for (const Rect& display : displays) {
        if (display.width <= 0.0f || display.height <= 0.0f) continue;
        const bool topOnDisplay = stored.y >= display.y && stored.y < display.y + display.height;
        const float grip =
            Overlap(stored.x, stored.x + stored.width, display.x, display.x + display.width);
        // A window narrower than kGrip must have its whole width over the display.
        if (!topOnDisplay || grip < std::min(kGrip, stored.width)) continue;
        Rect place = stored;
        // The display's size wins over the minimum, so the upper bounds of the clamps below never
        // drop under the lower ones. At 400 wide and x 800, on a display spanning 0 to 1000, the
        // window moves to 600.
        place.width = std::min(std::max(place.width, kMinWidth), display.width);
        place.height = std::min(std::max(place.height, kMinHeight), display.height);
        // Whole on the display: moved back in where it hangs over an edge.
        place.x = std::clamp(place.x, display.x, display.x + display.width - place.width);
        place.y = std::clamp(place.y, display.y, display.y + display.height - place.height);
        return place;
    }
    return std::nullopt;
}

}  // namespace quill::platform
