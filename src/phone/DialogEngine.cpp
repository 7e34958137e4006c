/*
 * Runs the messenger's scripted conversations on top of a host that draws, schedules and plays
 * sounds. LoadDialog puts a dialog into its contact's chat and NextDialog schedules one step; when
 * the host hands that message back, Deliver stores it and OnMessageReceived waits for an answer,
 * schedules the next step or ends the dialog. Picked answers enter through SelectChoice, typed
 * ones through PostTypedAnswer and then CheckPlayerInput, which moves the dialog on or schedules a
 * reply. References into activeChats last only until a chat is added.
 */
#include "phone/DialogEngine.h"

#include <algorithm>

#include "phone/ChatSave.h"
#include "platform/engine/Log.h"
#include "platform/ui/Utf8.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

namespace {

// The step scheduled last never arrived when no message of the dialog's contact stands for
// it: the save was written while it was on its way.
bool StepOnItsWay(const ChatLog& chat) {
    const DialogItem* step = chat.CurrentDialogItem();
    if (!step) return false;
    const auto& items = chat.activeDialog.dialogItems;
    // Walks from the newest message back, passing over the player's messages and the contact's
    // replies that are not dialog text. With steps A, B and C and the index at 2, finding B first
    // means C is still due; finding C means it arrived.
    for (auto it = chat.messages.rbegin(); it != chat.messages.rend(); ++it) {
        if (it->userID != chat.activeDialog.userID) continue;
        const bool fromDialog = std::any_of(items.begin(), items.end(), [&](const DialogItem& i) {
            return i.chatMessage.msg == it->msg;
        });
        if (fromDialog) return it->msg != step->chatMessage.msg;
    }
    return true;
}

}  // namespace

DialogEngine::DialogEngine(DialogHost& host, const MessagesAppData& data)
    : host_(host), data_(data) {}

void DialogEngine::Restore(const std::vector<OrderedJson>& chats, const std::string& file) {
    activeChats = ChatSave::Read(chats, file);
    ResumeDialogs();
}

// Scheduled messages do not outlive the app; a dialog whose next step was on its way when the
// game was saved sends that step again instead of waiting for good.
void DialogEngine::ResumeDialogs() {
    for (size_t i = 0; i < activeChats.size(); ++i) {
        if (!StepOnItsWay(activeChats[i])) continue;
        // NextDialog moves the index up before it schedules, so one step back makes it send the
        // same step: 2 becomes 1, then 2 again. A first step goes to -1 and waits for the dialog's
        // own delay once more.
        --activeChats[i].activeDialogIndex;
        NextDialog(activeChats[i], 0.0f);
    }
}

void DialogEngine::OpenChat(const std::string& chatID) {
    activeChatIndex = ChatIndex(chatID, true);
}

void DialogEngine::CloseChat() {
    activeChatIndex = -1;
}

int DialogEngine::ChatIndex(const std::string& id, bool create) {
    // The player has no chat of their own: the id stands for the open chat, and gives -1 when none
    // is open, even with `create` set.
    if (id == player) return activeChatIndex;
    for (int i = static_cast<int>(activeChats.size()) - 1; i >= 0; --i) {
        if (activeChats[i].chatID == id) return i;
    }
    if (!create) return -1;
    ChatLog chat;
    chat.chatID = id;
    // Growing the vector can move every chat, so pointers and references taken earlier are no
    // longer valid.
    activeChats.push_back(std::move(chat));
    return static_cast<int>(activeChats.size()) - 1;
}

ChatLog* DialogEngine::GetChatLog(const std::string& id) {
    const int index = ChatIndex(id, true);
    return index >= 0 && index < static_cast<int>(activeChats.size()) ? &activeChats[index]
                                                                      : nullptr;
}

ChatLog* DialogEngine::activeChat() {
    return activeChatIndex >= 0 && activeChatIndex < static_cast<int>(activeChats.size())
               ? &activeChats[activeChatIndex]
               : nullptr;
}

const ChatLog* DialogEngine::activeChat() const {
    return const_cast<DialogEngine*>(this)->activeChat();
}

std::string DialogEngine::activeChatID() const {
    const ChatLog* chat = activeChat();
    return chat ? chat->chatID : "";
}

bool DialogEngine::OtherChatHasUnread() const {
    for (int i = 0; i < static_cast<int>(activeChats.size()); ++i) {
        if (i != activeChatIndex && activeChats[i].unreadMessages > 0) return true;
    }
    return false;
}

std::vector<ChatLog> DialogEngine::GetActiveChatsFiltered() const {
    return ChatSave::Filtered(activeChats);
}

User DialogEngine::GetUser(const std::string& id) const {
    return data_.GetUser(id);
}

float DialogEngine::TypingTime(const std::string& shown) {
    static constexpr std::string_view marker = "<sprite name=";
    std::string typed = shown;
    for (size_t at = typed.find(marker); at != std::string::npos; at = typed.find(marker, at))
        typed.erase(at, marker.size());
    // Each character left costs 0.05 seconds, so 40 characters take 2 seconds. Only the marker's
    // opening part is taken out; the sprite's name and closing bracket still count.
    return static_cast<float>(Utf8::Length(typed)) * 0.05f;
}

bool DialogEngine::IsDialogChoice(const std::string& msg) const {
    // A step that waits for typed text lists a single empty option, which an empty message would
    // otherwise match.
    if (msg.empty()) return false;
    const auto offers = [&](const Dialog& dialog) {
        return std::any_of(
            dialog.dialogItems.begin(), dialog.dialogItems.end(), [&](const DialogItem& item) {
                return std::find(item.dialogOptions.begin(), item.dialogOptions.end(), msg) !=
                       item.dialogOptions.end();
            });
    };
    // The chats' own dialogs are searched too, because a restored save carries its copy and may
    // hold choices the content lacks.
    return std::any_of(data_.dialogs.begin(), data_.dialogs.end(), offers) ||
           std::any_of(activeChats.begin(), activeChats.end(),
                       [&](const ChatLog& chat) { return offers(chat.activeDialog); });
}

// A player's message is a content key only when it is one of the choices the content offers
// (the save keeps picked and typed answers alike); everything else the player wrote is shown
// as written, tags and a leading "/" included.
bool DialogEngine::AsTyped(const ChatMessage& message, bool typed) const {
    return typed || (message.userID == player && !IsDialogChoice(message.msg));
}

void DialogEngine::SendChatMessage(const ChatMessage& chatMsg) {
    Deliver(chatMsg, false);
}

// The message is copied first: it may be a record of the content, of a scripted event or of
// a chat that this delivery appends to.
void DialogEngine::Deliver(const ChatMessage& chatMsg, bool typed) {
    const ChatMessage message = chatMsg;
    host_.ShowTyping(false);
    const bool fromPlayer = message.userID == player;
    ChatLog* chat = GetChatLog(message.userID);
    if (!chat) {
        Log::Info("{}: a message of the player with no chat open is dropped", owner);
        return;
    }
    chat->messages.push_back(message);
    const ChatLog* open = activeChat();
    if (fromPlayer || (open && open->chatID == message.userID)) host_.DrawMessage(message, typed);
    if (!fromPlayer) {
        open = activeChat();
        const bool viewing = host_.IsMessengerRunning() && host_.IsChatViewShown();
        // With the chat view shown, only a different open chat turns the sound into a badge.
        if (viewing && !(open && open->chatID != message.userID)) {
            host_.PlayMessageSound();
        } else {
            host_.Notify();
        }
    }
    host_.ChatsChanged();
    // Comes last, since it may schedule the next step or end the dialog, and the message must
    // already be stored and drawn by then.
    OnMessageReceived(message);
}

void DialogEngine::LoadDialog(const std::string& dialogID) {
    const Dialog* found = data_.GetDialog(dialogID);
    if (!found) {
        Log::Info("{}: no dialog \"{}\"", owner, dialogID);
        return;
    }
    const Dialog dialog = *found;
    // Called for its side effect: it creates the contact's chat when there is none, so that the
    // search below finds it.
    GetChatLog(dialog.userID);
    const auto first = std::find_if(activeChats.begin(), activeChats.end(),
                                    [&](const ChatLog& c) { return c.chatID == dialog.userID; });
    if (first == activeChats.end()) return;
    first->activeDialog = dialog;
    // One before the first step, so that NextDialog begins at step 0.
    first->activeDialogIndex = -1;
    Log::Write("Start dialog: " + dialogID);
    NextDialog(*first, 0.0f);
}

void DialogEngine::NextDialog(ChatLog& chat, float delay) {
    const int step = chat.activeDialogIndex + 1;
    // The index moves when a step is scheduled, not when it arrives. Past the end it stays one
    // beyond the last step, where CurrentDialogItem gives null.
    chat.activeDialogIndex = step;
    if (step < 0 || step > chat.LastDialogIndex()) return;
    ChatMessage message;
    message.userID = chat.activeDialog.userID;
    message.msg = chat.activeDialog.dialogItems[static_cast<size_t>(step)].chatMessage.msg;
    if (&chat == activeChat()) host_.ShowTyping(true);
    // The dialog's own delay counts for its first step only. With a delay of 2 and a text of 20
    // characters the message comes after 2 + 1 = 3 seconds.
    if (step == 0) delay += chat.activeDialog.delay;
    host_.ScheduleMessage(message, delay + TypingTime(LocalizationManager::Translate(message.msg)));
}

void DialogEngine::OnMessageReceived(const ChatMessage& chatMsg) {
    if (chatMsg.userID == player) return;
    const int index = ChatIndex(chatMsg.userID, true);
    // Looks the chat up again at each use, because the calls below may add chats and move the
    // stored ones.
    const auto chat = [this, index]() -> ChatLog& {
        return activeChats[static_cast<size_t>(index)];
    };
    // Any message from the contact is taken as the current step, so a reply sent while the last
    // step stands offers that step's answers again.
    const DialogItem* step = chat().CurrentDialogItem();
    if (!step) return;
    const std::vector<std::string> options = step->dialogOptions;
    const bool last = chat().activeDialogIndex == chat().LastDialogIndex();
    // Stored before CheckDialogOptions below, which reads them from the chat to decide whether to
    // offer the input.
    chat().dialogOptions = options;
    const bool open = index == activeChatIndex;
    const bool running = host_.IsMessengerRunning();
    if (!running || !open) ++chat().unreadMessages;
    if (running && open && host_.IsChatViewShown()) CheckDialogOptions();
    // The dialog rests here until CheckPlayerInput takes the answer.
    if (!options.empty()) return;
    if (last) {
        EndDialog(Dialog(chat().activeDialog));
    } else {
        NextDialog(chat(), 0.0f);
    }
}

void DialogEngine::EndDialog(const Dialog& dialog) {
    const Dialog ended = dialog;
    if (ChatLog* chat = GetChatLog(ended.userID)) chat->dialogEvent = ended.sendMessageOnEnd;
    // Fires the event of the open chat, which need not be the one that ended; the ended chat's
    // event then stays stored.
    if (host_.IsMessengerRunning() && host_.IsChatViewShown()) InvokeDialogEvent();
    Log::Write("End dialog: " + ended.dialogID);
}

void DialogEngine::InvokeDialogEvent() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    const std::string event = chat->dialogEvent;
    // Emptied before firing, so that a call coming back in from the host cannot fire the same
    // event twice.
    chat->dialogEvent.clear();
    if (!event.empty()) host_.FireDialogEvent(event);
}

void DialogEngine::CheckDialogOptions() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    if (chat->dialogOptions.empty()) {
        host_.TogglePlayerInput(false);
        return;
    }
    AddPlayerDialogChoices({chat->chatID, chat->dialogOptions});
    host_.TogglePlayerInput(true);
}

void DialogEngine::AddPlayerDialogChoices(const PlayerDialogOptions& playerDialogOptions) {
    const PlayerDialogOptions given = playerDialogOptions;
    if (ChatLog* chat = GetChatLog(given.chatID)) chat->dialogOptions = given.dialogOptions;
}

void DialogEngine::SelectChoice(int index) {
    ChatLog* chat = activeChat();
    if (!chat) return;
    if (index < 0 || index >= static_cast<int>(chat->dialogOptions.size())) {
        Log::Info("{}: no choice {} in chat {}", owner, index, chat->chatID);
        return;
    }
    ChatMessage message;
    message.userID = player;
    message.msg = chat->dialogOptions[static_cast<size_t>(index)];
    host_.DrawMessage(message, false);
    // A picked answer is stored here directly, without Deliver; it keeps discard false and so goes
    // into the save.
    chat->messages.push_back(message);
    host_.TogglePlayerDialogChoices(false);
    host_.TogglePlayerInput(false);
    // The text was copied into `message` above, so clearing the list does not touch the answer
    // passed on below.
    if (ChatLog* open = activeChat()) open->dialogOptions.clear();
    CheckPlayerInput(message.msg, false);
}

void DialogEngine::PostTypedAnswer(const std::string& text) {
    ChatMessage message;
    message.userID = player;
    message.msg = text;
    message.discard = !host_.PuzzleAccepts(text);
    Deliver(message, true);
}

bool DialogEngine::CheckPlayerInput(const std::string& inputText, bool customInput) {
    const int index = activeChatIndex;
    if (!activeChat()) return false;
    const auto chat = [this, index]() -> ChatLog& {
        return activeChats[static_cast<size_t>(index)];
    };
    const int last = chat().LastDialogIndex();
    // Before the last step any answer moves the dialog on, one second later plus typing time; its
    // text is not judged.
    if (chat().activeDialogIndex < last) {
        NextDialog(chat(), 1.0f);
        return false;
    }
    const std::string contact = chat().chatID;
    const auto reply = [&](const std::string& msg, float delay) {
        ChatMessage message;
        message.userID = contact;
        message.msg = msg;
        // Replies are left out of the save, unlike the dialog's own messages.
        message.discard = true;
        host_.ScheduleMessage(message, delay);
    };
    bool found = false;
    // A response from the content comes first, before the puzzle is asked; the wrong answer branch
    // is for typed text only.
    if (const std::string response = data_.GetDialogResponse(inputText); !response.empty()) {
        reply(response, 1.0f);
        found = true;
    } else if (customInput && !host_.PuzzleAccepts(inputText)) {
        // No reply for the wrong answer rather than a blank bubble.
        if (const std::string wrong = data_.GetDialogResponse(wrongAnswer); !wrong.empty())
            reply(wrong, 1.0f);
        // The third wrong answer sets the count back to 0 and repeats the last step's message, a
        // second after the usual reply. The count belongs to the engine, not to one chat.
        if (++wrongAnswers >= 3) {
            wrongAnswers = 0;
            if (last >= 0)
                reply(chat().activeDialog.dialogItems[static_cast<size_t>(last)].chatMessage.msg,
                      2.0f);
        }
    }
    host_.PlayerResponded(inputText);
    // Reads the chat afresh after the host call: if that started a dialog with steps still to
    // come, the index is below the last and nothing is ended.
    if (chat().activeDialogIndex >= chat().LastDialogIndex())
        EndDialog(Dialog(chat().activeDialog));
    // True only when the content had a response; an answer the puzzle takes also gives false
    // without one.
    return found;
}

}  // namespace quill
