// One number the calls app can reach, and what calling it sets off.
#pragma once

#include <string>

#include "platform/engine/CallbackList.h"

namespace quill {

struct PhoneCallEvent {
    std::string phoneNumber;
    platform::CallbackList callEvent;
};

}  // namespace quill
