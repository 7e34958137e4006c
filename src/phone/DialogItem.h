// One step of a scripted dialog: the contact's message and what the player may answer to it
// (none: the dialog goes on; a single "": typed text; otherwise one choice per element).
#pragma once

#include <string>
#include <vector>

#include "phone/ChatMessage.h"

namespace quill {

struct DialogItem {
    ChatMessage chatMessage;  // only its msg is used when the dialog runs
    std::vector<std::string> dialogOptions;
};

}  // namespace quill
