// The phone's messenger app: the view of the conversations, drawn as a chat list and one chat
// at a time with its answer input, and the wiring between that view, the scene and the dialog
// engine that holds the conversations and runs the dialogs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/ChatLog.h"
#include "phone/DialogEngine.h"
#include "phone/DialogHost.h"
#include "phone/MessagesAppData.h"
#include "phone/PlayerDialogOptions.h"
#include "phone/User.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Signal.h"
#include "platform/math/Color.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {

class AppMessenger : public App, private DialogHost {
public:
    static inline platform::Ref<AppMessenger> instance;

    MessagesAppData data;
    platform::Ref<platform::RectTransform> chatList;
    platform::Ref<platform::RectTransform> chatView;
    platform::Ref<platform::RectTransform> chatBubblePrefab;
    platform::Ref<platform::RectTransform> chatMessagePrefab;
    platform::Ref<platform::RectTransform> chatMessagePlayer;
    platform::Ref<platform::RectTransform> dialogChoicePrefab;
    platform::Ref<platform::RectTransform> playerDialogChoices;
    platform::AudioClip messageSound;
    int maxMessages = 5;
    platform::Color playerMsgColor = platform::Color::white;
    platform::Color unreadMsgColor = platform::Color::white;
    platform::Color oldMessageColor = platform::Color::white;
    // Every answer that reaches the last step of a dialog.
    platform::Signal<const std::string&> onPlayerResponse;
    // Each time a chat has been shown.
    platform::Signal<> onMessageRead;

    // The conversations, the dialogs and the answers.
    DialogEngine dialogEngine{*this, data};
    // The engine's conversations under the name scene data and the save know them by.
    std::vector<ChatLog>& activeChats = dialogEngine.activeChats;
    const std::vector<ChatLog>& Chats() const { return activeChats; }
    void SetChats(const std::vector<ChatLog>& chats) { activeChats = chats; }

    void RunApp() override;
    void QuitApp() override;

    void LoadChatsList();
    void ShowChat(const std::string& chatID);
    void CloseChatView();
    void OnShowChat();
    platform::Routine OnMessageRead();
    void UpdateChatView();
    platform::RectTransform* CreateChatMessage(const ChatMessage& chatMsg, bool addToHistory);
    void SendChatMessage(const ChatMessage& chatMsg) { dialogEngine.SendChatMessage(chatMsg); }
    User GetUser(const std::string& id) const { return dialogEngine.GetUser(id); }
    // Valid until the next chat is created. For "player", the open chat (null when none is).
    ChatLog* GetChatLog(const std::string& id) { return dialogEngine.GetChatLog(id); }
    // Copies for the save file: only the kept messages, each marked read.
    std::vector<ChatLog> GetActiveChatsFiltered() const {
        return dialogEngine.GetActiveChatsFiltered();
    }

    void LoadDialog(const std::string& dialogID) { dialogEngine.LoadDialog(dialogID); }
    void NextDialog(ChatLog& chat, float delay) { dialogEngine.NextDialog(chat, delay); }
    void OnMessageReceived(const ChatMessage& chatMsg) { dialogEngine.OnMessageReceived(chatMsg); }
    void EndDialog(const Dialog& dialog) { dialogEngine.EndDialog(dialog); }
    void InvokeDialogEvent() { dialogEngine.InvokeDialogEvent(); }
    void CheckDialogOptions() { dialogEngine.CheckDialogOptions(); }
    void AddPlayerDialogChoices(const PlayerDialogOptions& playerDialogOptions) {
        dialogEngine.AddPlayerDialogChoices(playerDialogOptions);
    }
    void TogglePlayerInput(bool state) override;
    void TogglePlayerDialogChoices(bool state) override;
    void OnPlayerDialogSelect(int index) { dialogEngine.SelectChoice(index); }
    void OnPlayerInputClick();
    void OnPlayerInputExit();
    void OnPlayerTextInput();
    bool CheckPlayerInput(const std::string& inputText, bool customInput) {
        return dialogEngine.CheckPlayerInput(inputText, customInput);
    }

    // The open chat; null while the list is shown.
    ChatLog* activeChat() { return dialogEngine.activeChat(); }
    std::string activeChatID() const { return dialogEngine.activeChatID(); }
    int wrongAnswerCount() const { return dialogEngine.wrongAnswerCount(); }

    // The name a contact goes by in the chat list and the chat view's header: two contacts go
    // by another name on some levels.
    static std::string DisplayName(const User& user, int level);
    // The initials on a contact's bubbles and avatar: none for a contact kept unknown, whose
    // initials would give away the name.
    static std::string ShownInitials(const User& user, int level);
    // "22:15" for "2215"; "0000" shows `clock`, the phone clock at the time of drawing.
    static std::string TimeText(const std::string& timeStamp, const std::string& clock);

protected:
    void Awake() override;

private:
    static int Level();
    // What a bubble or a preview shows for a message: content keys translated, the player's
    // own typing exactly as typed.
    std::string ShownText(const ChatMessage& message, bool typed) const;
    void RestoreChats();
    void ScrollToBottom();
    platform::RectTransform* DrawBubble(const ChatMessage& chatMsg, bool addToHistory, bool typed);
    // How far the chat view moves up while the keyboard is open.
    float KeyboardLift() const;

    // DialogHost
    bool IsMessengerRunning() const override { return isRunning; }
    bool IsChatViewShown() const override;
    void DrawMessage(const ChatMessage& message, bool typed) override;
    void PlayMessageSound() override;
    void Notify() override;
    void ShowTyping(bool state) override;
    void ChatsChanged() override;
    void ScheduleMessage(const ChatMessage& message, float delay) override;
    bool PuzzleAccepts(const std::string& input) const override;
    void FireDialogEvent(const std::string& eventName) override;
    void PlayerResponded(const std::string& input) override;

    platform::Ref<platform::RectTransform> chatViewContent;
    platform::Ref<platform::GameObject> playerInputArea;
    platform::Ref<platform::GameObject> playerInputText;
    platform::Ref<platform::GameObject> responseIcon;
    platform::Ref<platform::Text> userTypingText;
};

}  // namespace quill
