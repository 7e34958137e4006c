// Keywords the player's answer may contain, and the contact's replies to pick from.
#pragma once

#include <string>
#include <vector>

namespace quill {

struct PlayerDialogResponse {
    std::vector<std::string> playerInput;
    std::vector<std::string> responses;  // translation keys or plain text
};

}  // namespace quill
