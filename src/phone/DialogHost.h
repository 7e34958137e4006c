// What the dialog engine asks of the app that shows its conversations and of the game around
// it: whether a chat is being read, bubbles, sounds and badges for what arrives, the answer
// input, messages delivered later, and the current level's puzzle.
#pragma once

#include <string>

#include "phone/ChatMessage.h"

namespace quill {

class DialogHost {
public:
    virtual ~DialogHost() = default;

    // The messenger is open on the phone.
    virtual bool IsMessengerRunning() const = 0;
    // Its chat view is shown (it stays so while the messenger is closed over an open chat).
    virtual bool IsChatViewShown() const = 0;
    // A new bubble at the bottom of the open chat; `typed` shows the text exactly as written.
    virtual void DrawMessage(const ChatMessage& message, bool typed) = 0;
    // A message arrived in the chat being read.
    virtual void PlayMessageSound() = 0;
    // A message arrived where the player does not see it: the messenger's badge.
    virtual void Notify() = 0;
    // The open chat's contact is typing.
    virtual void ShowTyping(bool state) = 0;
    // A conversation got a message: the chat list, if shown, is out of date.
    virtual void ChatsChanged() = 0;
    // Offers or withdraws the answer input of the open chat.
    virtual void TogglePlayerInput(bool state) = 0;
    // Shows the open chat's choices in place of the input, or hides them.
    virtual void TogglePlayerDialogChoices(bool state) = 0;
    // Hands `message` back to the engine's SendChatMessage `delay` seconds of game time later.
    virtual void ScheduleMessage(const ChatMessage& message, float delay) = 0;
    // The current puzzle takes this answer for itself.
    virtual bool PuzzleAccepts(const std::string& input) const = 0;
    // Sends a dialog's end event to the current puzzle.
    virtual void FireDialogEvent(const std::string& eventName) = 0;
    // An answer reached the last step of a dialog.
    virtual void PlayerResponded(const std::string& input) = 0;
};

}  // namespace quill
