// One UI graphic under a screen point, as the event system's hit test found it.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    // Place in draw order counted from the top: 0 is the topmost hit.
    int depth = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace quill::platform
