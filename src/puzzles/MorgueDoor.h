// One morgue door as the panel's list holds it: the door in the scene and what opening it adds
// to the panel's number.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace quill {

struct MorgueDoor {
    platform::Ref<platform::GameObject> doorPrefab;
    int amount = 0;
};

}  // namespace quill
