// The phone's messenger: the conversations, drawn as a chat list and one chat at a time, every
// message the story sends, and the dialog engine that runs scripted dialogs and takes the
// player's answers, picked or typed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/ChatLog.h"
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

class AppMessenger : public App {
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
    std::vector<ChatLog> activeChats;
    // Every answer that reaches the last step of a dialog.
    platform::Signal<const std::string&> onPlayerResponse;
    // Each time a chat has been shown.
    platform::Signal<> onMessageRead;

    void RunApp() override;
    void QuitApp() override;

    void LoadChatsList();
    void ShowChat(const std::string& chatID);
    void CloseChatView();
    void OnShowChat();
    platform::Routine OnMessageRead();
    void UpdateChatView();
    platform::RectTransform* CreateChatMessage(const ChatMessage& chatMsg, bool addToHistory);
    void SendChatMessage(const ChatMessage& chatMsg);
    User GetUser(const std::string& id) const;
    // Valid until the next chat is created. For "player", the open chat (null when none is).
    ChatLog* GetChatLog(const std::string& id);
    // Copies for the save file: only the kept messages, each marked read.
    std::vector<ChatLog> GetActiveChatsFiltered() const;

    void LoadDialog(const std::string& dialogID);
    void NextDialog(ChatLog& chat, float delay);
    void OnMessageReceived(const ChatMessage& chatMsg);
    void EndDialog(const Dialog& dialog);
    void InvokeDialogEvent();
    void CheckDialogOptions();
    void AddPlayerDialogChoices(const PlayerDialogOptions& playerDialogOptions);
    void TogglePlayerInput(bool state);
    void TogglePlayerDialogChoices(bool state);
    void OnPlayerDialogSelect(int index);
    void OnPlayerInputClick();
    void OnPlayerInputExit();
    void OnPlayerTextInput();
    bool CheckPlayerInput(const std::string& inputText, bool customInput);

    // The open chat; null while the list is shown.
    ChatLog* activeChat();
    std::string activeChatID() const;
    int wrongAnswerCount() const { return wrongAnswers; }

    // The name in the chat view's header: two contacts go by another name on some levels.
    static std::string DisplayName(const User& user, int level);
    // "22:15" for "2215"; "0000" shows `clock`, the phone clock at the time of drawing.
    static std::string TimeText(const std::string& timeStamp, const std::string& clock);
    // Seconds a contact types `shown` (the translated text): inline sprite markers are free.
    static float TypingTime(const std::string& shown);

protected:
    void Awake() override;

private:
    int ChatIndex(const std::string& id, bool create);
    // Whether a message is the player's own typing, shown exactly as written.
    bool AsTyped(const ChatMessage& message, bool typed) const;
    // What a bubble or a preview shows for a message: content keys translated, the player's
    // own typing exactly as typed.
    std::string ShownText(const ChatMessage& message, bool typed) const;
    bool IsDialogChoice(const std::string& msg) const;
    void RestoreChats();
    void ResumeDialogs();
    void ScheduleMessage(const ChatMessage& message, float delay);
    void ShowTyping(bool state);
    void ScrollToBottom();
    platform::RectTransform* DrawBubble(const ChatMessage& chatMsg, bool addToHistory, bool typed);
    // SendChatMessage, with the text shown exactly as typed when `typed`.
    void Deliver(const ChatMessage& chatMsg, bool typed);
    void PlayMessageSound();
    void Notify();
    // How far the chat view moves up while the keyboard is open.
    float KeyboardLift() const;

    platform::Ref<platform::RectTransform> chatViewContent;
    platform::Ref<platform::GameObject> playerInputArea;
    platform::Ref<platform::GameObject> playerInputText;
    platform::Ref<platform::GameObject> responseIcon;
    platform::Ref<platform::Text> userTypingText;
    int activeChatIndex = -1;
    int wrongAnswers = 0;
};

}  // namespace quill
