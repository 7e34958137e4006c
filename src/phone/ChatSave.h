// The conversations as the save file keeps them: discarded messages stay behind and the rest
// go out marked read; on the way back, no puzzle event is left waiting.
#pragma once

#include <string>
#include <vector>

#include "phone/ChatLog.h"
#include "platform/engine/TypeRegistry.h"

namespace quill {

class ChatSave {
public:
    // Copies of the chats, in order, each with only its kept messages, all marked read. The
    // chats passed in are left as they are.
    static std::vector<ChatLog> Filtered(const std::vector<ChatLog>& chats);
    // The save's "chats": the filtered copies as JSON objects.
    static std::vector<platform::OrderedJson> Write(const std::vector<ChatLog>& chats);
    // The saved chats in their saved order with every dialogEvent emptied. An element that is
    // not an object is skipped, logged with `file` and its index.
    static std::vector<ChatLog> Read(const std::vector<platform::OrderedJson>& chats,
                                     const std::string& file = "save.dat");
};

}  // namespace quill
