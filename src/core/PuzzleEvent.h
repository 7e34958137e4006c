// A named event of a level's puzzle, fired by name from scene wiring and the phone apps.
#pragma once

#include <string>

#include "platform/engine/CallbackList.h"

namespace quill {

struct PuzzleEvent {
    std::string eventName = "Event";
    platform::CallbackList triggerEvent;
    float delay = 0.0f;
};

}  // namespace quill
