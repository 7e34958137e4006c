// A messenger contact: the key that ties it to its chat, messages and dialogs, and how it
// is shown.
#pragma once

#include <string>

namespace quill {

struct User {
    std::string userId;
    std::string userName;  // shown as written, never looked up as a translation
    std::string initials;  // on the contact's bubbles, and in the avatar without a picture
    std::string pic;       // sprite asset of the avatar; empty for none
};

}  // namespace quill
