// What the save file holds: the level to continue with, the conversations, the media
// received (newest first) and the notes received.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"

namespace quill {

struct SaveData {
    int level = 1;
    // Conversation records, kept exactly as read until the messenger owns them, and written
    // with their keys in the records' field order.
    std::vector<platform::OrderedJson> chats;
    // Picture names, newest first; kept as read so that one bad entry costs only itself.
    std::vector<platform::OrderedJson> mediaFiles;
    std::vector<std::string> notesList;
};

}  // namespace quill
