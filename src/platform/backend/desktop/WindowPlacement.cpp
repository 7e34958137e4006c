#include "platform/backend/desktop/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

std::optional<Rect> WindowPlacement::Place(Vector2 requested, const Rect& usable,
                                           const Frame& frame) {
    const float roomX = std::floor(usable.width) - static_cast<float>(frame.left + frame.right);
    const float roomY = std::floor(usable.height) - static_cast<float>(frame.top + frame.bottom);
    if (!(requested.x >= 1.0f && requested.y >= 1.0f && roomX >= 1.0f && roomY >= 1.0f))
        return std::nullopt;
    // The side that runs out of room first takes all of it; the other follows the shape in
    // whole points, rounded down so that no edge passes the room.
    Vector2 size = requested;
    if (requested.x > roomX || requested.y > roomY) {
        if (roomX * requested.y <= roomY * requested.x) {
            size = {roomX, std::max(std::floor(requested.y * roomX / requested.x), 1.0f)};
        } else {
            size = {std::max(std::floor(requested.x * roomY / requested.y), 1.0f), roomY};
        }
    }
    const float x = usable.x + static_cast<float>(frame.left) + std::floor((roomX - size.x) / 2.0f);
    const float y = usable.y + static_cast<float>(frame.top) + std::floor((roomY - size.y) / 2.0f);
    return Rect({x, y}, size);
}

}  // namespace quill::platform
