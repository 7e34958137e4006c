// One element of an EventTrigger: a callback list run after its own delay.
#pragma once

#include <string>

#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace quill {

struct TriggeredEvent {
    std::string description;                         // for the level designer
    platform::Ref<platform::Transform> eventTarget;  // for the level designer
    platform::CallbackList eventTrigger;
    float triggerDelay = 0.0f;
};

}  // namespace quill
