// The messenger's conversations without their view: the chats and the one that is open, the
// delivery of every message, scripted dialogs step by step with their typing delays, the
// player's picked and typed answers with the contacts' replies, and the chats' save form.
// What is shown, played, scheduled or told to the puzzle goes through its DialogHost.
#pragma once

#include <string>
#include <vector>

#include "phone/ChatLog.h"
#include "phone/DialogHost.h"
#include "phone/MessagesAppData.h"
#include "phone/PlayerDialogOptions.h"
#include "phone/User.h"
#include "platform/engine/TypeRegistry.h"

namespace quill {

class DialogEngine {
public:
    static constexpr const char* player = "player";
    static constexpr const char* wrongAnswer = "_wrngAnswr";

    // `data` is the messenger content; both outlive the engine.
    DialogEngine(DialogHost& host, const MessagesAppData& data);

    // All conversations in the order they were created: the chat list's and the save's order.
    std::vector<ChatLog> activeChats;
    // Names the messenger in log lines.
    std::string owner = "Messages";

    // The conversation with this contact becomes the open one (created when new).
    void OpenChat(const std::string& chatID);
    void CloseChat();
    // The open chat; null while none is.
    ChatLog* activeChat();
    const ChatLog* activeChat() const;
    std::string activeChatID() const;
    // A chat other than the open one holds unread messages.
    bool OtherChatHasUnread() const;
    int wrongAnswerCount() const { return wrongAnswers; }

    // The last contact with this id; a blank one when none has it.
    User GetUser(const std::string& id) const;
    // Valid until the next chat is created. For "player", the open chat (null when none is).
    ChatLog* GetChatLog(const std::string& id);
    // Copies for the save file: only the kept messages, each marked read.
    std::vector<ChatLog> GetActiveChatsFiltered() const;
    // The conversations of a save, with no puzzle event left waiting; a dialog whose next step
    // was on its way when the game was saved sends that step again.
    void Restore(const std::vector<platform::OrderedJson>& chats, const std::string& file);

    // Delivers one message: stored in its contact's chat (the player's in the open one),
    // shown or announced, then counted and taken as the dialog's step.
    void SendChatMessage(const ChatMessage& chatMsg);
    // SendChatMessage, with the text shown exactly as typed when `typed`.
    void Deliver(const ChatMessage& chatMsg, bool typed);

    void LoadDialog(const std::string& dialogID);
    void NextDialog(ChatLog& chat, float delay);
    void OnMessageReceived(const ChatMessage& chatMsg);
    void EndDialog(const Dialog& dialog);
    void InvokeDialogEvent();
    void CheckDialogOptions();
    void AddPlayerDialogChoices(const PlayerDialogOptions& playerDialogOptions);
    // The player picked choice `index` of the open chat: drawn and kept, the choices closed,
    // then answered.
    void SelectChoice(int index);
    // Typed text that is an answer (MessagesAppData::IsAnswer): shown at once and kept in the
    // save only when the puzzle takes it. CheckPlayerInput answers it afterwards.
    void PostTypedAnswer(const std::string& text);
    bool CheckPlayerInput(const std::string& inputText, bool customInput);

    // Whether a message is the player's own writing, shown exactly as written rather than
    // translated: typed text, or a player's message that is none of the content's choices.
    bool AsTyped(const ChatMessage& message, bool typed) const;

    // Seconds a contact types `shown` (the translated text): inline sprite markers are free.
    static float TypingTime(const std::string& shown);

private:
    int ChatIndex(const std::string& id, bool create);
    bool IsDialogChoice(const std::string& msg) const;
    void ResumeDialogs();

    DialogHost& host_;
    const MessagesAppData& data_;
    int activeChatIndex = -1;
    int wrongAnswers = 0;
};

}  // namespace quill
