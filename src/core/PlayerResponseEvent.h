// An answer the player may type into the messenger, and what it sets off.
#pragma once

#include <string>

#include "platform/engine/CallbackList.h"

namespace quill {

struct PlayerResponseEvent {
    std::string responseString;  // matches when contained in the answer, ignoring case
    platform::CallbackList eventOnResponse;
};

}  // namespace quill
