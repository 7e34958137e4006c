// One message of a conversation, from a contact or from the player ("player").
#pragma once

#include <string>

namespace quill {

struct ChatMessage {
    std::string userID;
    std::string msg;                 // a translation key or plain text; typed input as typed
    std::string timeStamp = "0000";  // HHMM; "0000" shows the phone clock when drawn
    bool read = false;               // has been through a save
    bool discard = false;            // left out of the save
};

}  // namespace quill
