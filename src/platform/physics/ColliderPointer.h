// The pointer on 3D colliders through the main camera: a press on a collider, the release
// after it, leaving it, and a release on the collider that was pressed (a tap). Runs in the
// input stage after the UI, and a press that lands on the UI does not reach the world.
#pragma once

#include "platform/engine/Ref.h"

namespace quill::platform {

class Collider;
class GameObject;

class ColliderPointer {
public:
    // The collider under the pointer, as the main camera sees it; null when there is none.
    static Collider* ColliderAt(float x, float y);
    static void Update();
    static void Reset();
};

}  // namespace quill::platform
