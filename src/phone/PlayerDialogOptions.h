// A set of answer options handed to the chat with this id.
#pragma once

#include <string>
#include <vector>

namespace quill {

struct PlayerDialogOptions {
    std::string chatID;
    std::vector<std::string> dialogOptions;
};

}  // namespace quill
