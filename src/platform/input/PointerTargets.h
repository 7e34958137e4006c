// Where on the screen an object can be pressed: the UI and the 3D pointer path each add a
// locator, so that scripted clicks land where a player's finger would.
#pragma once

#include <functional>
#include <optional>

#include "platform/math/Vector2.h"

namespace quill::platform {

class GameObject;

class PointerTargets {
public:
    // Returns the pixel position (origin bottom-left) of `object`, or nothing if it cannot.
    using Locator = std::function<std::optional<Vector2>(GameObject* object)>;
    static void AddLocator(Locator locator);
    static std::optional<Vector2> Locate(GameObject* object);
};

}  // namespace quill::platform
