/*
 * Gives the fields of SaveData and GameOptions their registered names. The strings are separate
 * from the C++ members, so a renamed member keeps its key as long as its string stays the same.
 */
#include "core/SaveData.h"

#include "core/GameOptions.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(SaveData) {
    type.Field("level", &SaveData::level)
        .Field("chats", &SaveData::chats)
        .Field("mediaFiles", &SaveData::mediaFiles)
        .Field("notesList", &SaveData::notesList);
}

QUILL_RECORD(GameOptions) {
    type.Field("music", &GameOptions::music)
        .Field("sound", &GameOptions::sound)
        .Field("haptics", &GameOptions::haptics)
        .Field("quality", &GameOptions::quality)
        .Field("subs", &GameOptions::subs)
        .Field("lang", &GameOptions::lang);
}

}  // namespace quill
