/*
 * Lists by name the fields of a chat message, a conversation and a set of player answers for the
 * type system, and finds the step a conversation's dialog stands on.
 */
#include "phone/ChatLog.h"

#include "phone/PlayerDialogOptions.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(ChatMessage) {
    type.Field("userID", &ChatMessage::userID)
        .Field("msg", &ChatMessage::msg)
        .Field("timeStamp", &ChatMessage::timeStamp)
        .Field("read", &ChatMessage::read)
        .Field("discard", &ChatMessage::discard);
}

QUILL_RECORD(ChatLog) {
    type.Field("chatID", &ChatLog::chatID)
        .Field("messages", &ChatLog::messages)
        .Field("dialogOptions", &ChatLog::dialogOptions)
        .Field("activeDialog", &ChatLog::activeDialog)
        .Field("activeDialogIndex", &ChatLog::activeDialogIndex)
        .Field("unreadMessages", &ChatLog::unreadMessages)
        .Field("dialogEvent", &ChatLog::dialogEvent);
}

QUILL_RECORD(PlayerDialogOptions) {
    type.Field("chatID", &PlayerDialogOptions::chatID)
        .Field("dialogOptions", &PlayerDialogOptions::dialogOptions);
}

const DialogItem* ChatLog::CurrentDialogItem() const {
    // A dialog without steps has last index -1, so even index 0 is out of range; the -1 of a
    // dialog just started fails the first test.
    if (activeDialogIndex < 0 || activeDialogIndex > LastDialogIndex()) return nullptr;
    return &activeDialog.dialogItems[static_cast<size_t>(activeDialogIndex)];
}

}  // namespace quill
