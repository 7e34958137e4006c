// One conversation with one contact, as the messenger keeps it and the save file stores it.
#pragma once

#include <string>
#include <vector>

#include "phone/ChatMessage.h"
#include "phone/Dialog.h"

namespace quill {

struct ChatLog {
    std::string chatID;  // the contact's userId
    std::vector<ChatMessage> messages;
    std::vector<std::string> dialogOptions;  // the answer the chat waits for
    // Held by value: a conversation never shares the content's records, and a restored
    // save carries its own copy.
    Dialog activeDialog;
    int activeDialogIndex = 0;  // the step scheduled last; -1 right after a dialog starts
    int unreadMessages = 0;
    std::string dialogEvent;  // puzzle event waiting for the player to view the chat

    // The step at activeDialogIndex; null when the index lies outside the dialog.
    const DialogItem* CurrentDialogItem() const;
    // -1 for a dialog without steps.
    int LastDialogIndex() const { return static_cast<int>(activeDialog.dialogItems.size()) - 1; }
};

}  // namespace quill
