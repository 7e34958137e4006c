// One digit cylinder of a lock box, as the box's list holds it: the turning object and the
// digit it shows.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace quill {

struct LockCylinder {
    platform::Ref<platform::GameObject> prefab;
    int value = 0;
};

}  // namespace quill
