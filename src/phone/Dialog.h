// A scripted sequence of messages from one contact, started by its id.
#pragma once

#include <string>
#include <vector>

#include "phone/DialogItem.h"

namespace quill {

struct Dialog {
    std::string dialogID = "dialog ID";  // exact, case-sensitive
    std::string userID = "user ID";
    float delay = 0.0f;  // seconds before the first message, on top of its typing time
    std::vector<DialogItem> dialogItems;
    std::string sendMessageOnEnd;  // puzzle event fired once the ended dialog is viewed
};

}  // namespace quill
