#include "phone/AppMessenger.h"

#include <algorithm>
#include <charconv>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "core/PuzzleManager.h"
#include "phone/ChatSave.h"
#include "phone/MessageBubble.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/UiTween.h"
#include "platform/ui/Utf8.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppMessenger, App) {
    type.Field("data", &AppMessenger::data)
        .Field("chatList", &AppMessenger::chatList)
        .Field("chatView", &AppMessenger::chatView)
        .Field("chatBubblePrefab", &AppMessenger::chatBubblePrefab)
        .Field("chatMessagePrefab", &AppMessenger::chatMessagePrefab)
        .Field("chatMessagePlayer", &AppMessenger::chatMessagePlayer)
        .Field("dialogChoicePrefab", &AppMessenger::dialogChoicePrefab)
        .Field("playerDialogChoices", &AppMessenger::playerDialogChoices)
        .Field("messageSound", &AppMessenger::messageSound)
        .Field("maxMessages", &AppMessenger::maxMessages)
        .Field("playerMsgColor", &AppMessenger::playerMsgColor)
        .Field("unreadMsgColor", &AppMessenger::unreadMsgColor)
        .Field("oldMessageColor", &AppMessenger::oldMessageColor)
        .Field("activeChats", &AppMessenger::activeChats)
        .Property<std::string>("activeChatID", &AppMessenger::activeChatID, nullptr, true)
        .Property<int>("wrongAnswers", &AppMessenger::wrongAnswerCount, nullptr, true)
        .Method("LoadChatsList", &AppMessenger::LoadChatsList)
        .Method("ShowChat", &AppMessenger::ShowChat)
        .Method("CloseChatView", &AppMessenger::CloseChatView)
        .Method("OnShowChat", &AppMessenger::OnShowChat)
        .Method("UpdateChatView", &AppMessenger::UpdateChatView)
        .Method("LoadDialog", &AppMessenger::LoadDialog)
        .Method("InvokeDialogEvent", &AppMessenger::InvokeDialogEvent)
        .Method("CheckDialogOptions", &AppMessenger::CheckDialogOptions)
        .Method("TogglePlayerInput", &AppMessenger::TogglePlayerInput)
        .Method("TogglePlayerDialogChoices", &AppMessenger::TogglePlayerDialogChoices)
        .Method("OnPlayerDialogSelect", &AppMessenger::OnPlayerDialogSelect)
        .Method("OnPlayerInputClick", &AppMessenger::OnPlayerInputClick)
        .Method("OnPlayerInputExit", &AppMessenger::OnPlayerInputExit)
        .Method("OnPlayerTextInput", &AppMessenger::OnPlayerTextInput);
}

namespace {

constexpr const char* kPlayer = "player";
constexpr const char* kWrongAnswer = "_wrngAnswr";
constexpr float kSlideTime = 0.3f;
constexpr Color kUnreadFrame{1.0f, 0.0f, 0.0f, 1.0f};

template <typename T>
T* ComponentAt(Transform* root, std::string_view path) {
    return root ? root->GetComponentAt<T>(path) : nullptr;
}

void SetTextAt(Transform* root, std::string_view path, const std::string& text) {
    if (Text* label = ComponentAt<Text>(root, path)) label->text = text;
}

// A picture, or no image at all: an image without a sprite would draw a plain square.
void SetPictureAt(Transform* root, std::string_view path, const std::string& sprite) {
    Image* pic = ComponentAt<Image>(root, path);
    if (!pic) return;
    pic->sprite = sprite;
    pic->SetEnabled(!sprite.empty());
}

void ClearChildren(Transform* parent) {
    if (!parent) return;
    for (Transform* child : parent->children()) Destroy(child->gameObject());
}

Tween SlideX(RectTransform* rect, float to) {
    return UiTween::AnchorPosX(rect, to, kSlideTime).SetEase(Ease::OutCubic);
}

void ScaleUpFromZero(RectTransform* rect) {
    if (!rect) return;
    const Vector3 scale = rect->localScale();
    rect->SetLocalScale(Vector3::zero);
    TransformTween::Scale(rect, scale, kSlideTime).SetEase(Ease::OutCubic);
}

bool PuzzleAccepts(const std::string& input) {
    const Puzzle* puzzle =
        PuzzleManager::currentPuzzle ? PuzzleManager::currentPuzzle->GetPuzzle() : nullptr;
    return puzzle && puzzle->CheckForPlayerResponse(input);
}

bool ViewActive(const Ref<RectTransform>& view) {
    return view && view->gameObject()->activeInHierarchy();
}

// The step scheduled last never arrived when no message of the dialog's contact stands for
// it: the save was written while it was on its way.
bool StepOnItsWay(const ChatLog& chat) {
    const DialogItem* step = chat.CurrentDialogItem();
    if (!step) return false;
    const auto& items = chat.activeDialog.dialogItems;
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

void AppMessenger::Awake() {
    instance = this;
    TouchScreenKeyboard::hideInput = true;
    const std::string path = Scene::PathOf(gameObject());
    if (chatView) {
        chatViewContent = RectTransform::Of(chatView->Find("chat_log/scroll_area/view/content"));
        if (Transform* input = chatView->Find("user_input")) {
            playerInputArea = input->gameObject();
            if (Transform* field = input->Find("text")) playerInputText = field->gameObject();
            if (Transform* icon = input->Find("response_icon")) responseIcon = icon->gameObject();
        }
        userTypingText = ComponentAt<Text>(chatView, "user_typing");
    }
    if (!chatViewContent)
        Log::Info(
            "{}: no chat view with \"chat_log/scroll_area/view/content\"; chats cannot "
            "be shown",
            path);
    if (!playerInputArea) Log::Info("{}: the chat view has no \"user_input\"", path);
    if (data.IsEmpty()) data = MessagesAppData::LoadAsset(MessagesAppData::assetName);
    RestoreChats();
}

void AppMessenger::RestoreChats() {
    if (!GameManager::instance || !GameManager::instance->saveData) return;
    activeChats = ChatSave::Read(GameManager::instance->saveData->chats, "save.dat");
    ResumeDialogs();
}

// Scheduled messages do not outlive the app; a dialog whose next step was on its way when the
// game was saved sends that step again instead of waiting for good.
void AppMessenger::ResumeDialogs() {
    for (size_t i = 0; i < activeChats.size(); ++i) {
        if (!StepOnItsWay(activeChats[i])) continue;
        --activeChats[i].activeDialogIndex;
        NextDialog(activeChats[i], 0.0f);
    }
}

void AppMessenger::RunApp() {
    App::RunApp();
    if (!chatView || !chatView->gameObject()->activeSelf()) {
        LoadChatsList();
        return;
    }
    for (int i = 0; i < static_cast<int>(activeChats.size()); ++i) {
        if (i == activeChatIndex || activeChats[i].unreadMessages <= 0) continue;
        CloseChatView();
        return;
    }
    OnShowChat();
}

void AppMessenger::QuitApp() {
    TogglePlayerDialogChoices(false);
    App::QuitApp();
}

int AppMessenger::ChatIndex(const std::string& id, bool create) {
    if (id == kPlayer) return activeChatIndex;
    for (int i = static_cast<int>(activeChats.size()) - 1; i >= 0; --i) {
        if (activeChats[i].chatID == id) return i;
    }
    if (!create) return -1;
    ChatLog chat;
    chat.chatID = id;
    activeChats.push_back(std::move(chat));
    return static_cast<int>(activeChats.size()) - 1;
}

ChatLog* AppMessenger::GetChatLog(const std::string& id) {
    const int index = ChatIndex(id, true);
    return index >= 0 && index < static_cast<int>(activeChats.size()) ? &activeChats[index]
                                                                      : nullptr;
}

ChatLog* AppMessenger::activeChat() {
    return activeChatIndex >= 0 && activeChatIndex < static_cast<int>(activeChats.size())
               ? &activeChats[activeChatIndex]
               : nullptr;
}

std::string AppMessenger::activeChatID() const {
    return activeChatIndex >= 0 && activeChatIndex < static_cast<int>(activeChats.size())
               ? activeChats[activeChatIndex].chatID
               : "";
}

std::vector<ChatLog> AppMessenger::GetActiveChatsFiltered() const {
    return ChatSave::Filtered(activeChats);
}

User AppMessenger::GetUser(const std::string& id) const {
    return data.GetUser(id);
}

std::string AppMessenger::DisplayName(const User& user, int level) {
    if (user.userId == "tr" && level < 3) return "Unknown";
    if (user.userId == "doc" && level >= 21) return "Dr. Elias Vantor";
    return user.userName;
}

std::string AppMessenger::TimeText(const std::string& timeStamp, const std::string& clock) {
    if (timeStamp == "0000") return clock;
    if (timeStamp.size() < 2) return timeStamp;
    return timeStamp.substr(0, 2) + ":" + timeStamp.substr(2);
}

float AppMessenger::TypingTime(const std::string& shown) {
    static constexpr std::string_view marker = "<sprite name=";
    std::string typed = shown;
    for (size_t at = typed.find(marker); at != std::string::npos; at = typed.find(marker, at))
        typed.erase(at, marker.size());
    return static_cast<float>(Utf8::Length(typed)) * 0.05f;
}

bool AppMessenger::IsDialogChoice(const std::string& msg) const {
    if (msg.empty()) return false;
    const auto offers = [&](const Dialog& dialog) {
        return std::any_of(
            dialog.dialogItems.begin(), dialog.dialogItems.end(), [&](const DialogItem& item) {
                return std::find(item.dialogOptions.begin(), item.dialogOptions.end(), msg) !=
                       item.dialogOptions.end();
            });
    };
    return std::any_of(data.dialogs.begin(), data.dialogs.end(), offers) ||
           std::any_of(activeChats.begin(), activeChats.end(),
                       [&](const ChatLog& chat) { return offers(chat.activeDialog); });
}

// A player's message is a content key only when it is one of the choices the content offers
// (the save keeps picked and typed answers alike); everything else the player wrote is shown
// as written, tags and a leading "/" included.
bool AppMessenger::AsTyped(const ChatMessage& message, bool typed) const {
    return typed || (message.userID == kPlayer && !IsDialogChoice(message.msg));
}

std::string AppMessenger::ShownText(const ChatMessage& message, bool typed) const {
    return AsTyped(message, typed) ? RichText::Escape(message.msg)
                                   : LocalizationManager::Translate(message.msg);
}

void AppMessenger::LoadChatsList() {
    if (!chatList) return;
    ClearChildren(chatList);
    if (!chatBubblePrefab) return;
    for (const ChatLog& chat : activeChats) {
        // A chat whose dialog has started but whose first message has not arrived yet.
        if (chat.messages.empty()) continue;
        const User user = GetUser(chat.chatID);
        GameObject* entry = Instantiate(chatBubblePrefab->gameObject(), chatList);
        entry->name = "chat_" + chat.chatID;
        entry->SetActive(true);
        Transform* root = entry->transform();
        SetPictureAt(root, "icon/pic", user.pic);
        SetTextAt(root, "icon/initials_text", user.pic.empty() ? user.initials : "");
        SetTextAt(root, "preview_text", ShownText(chat.messages.back(), false));
        if (auto* button = entry->GetComponent<Button>()) {
            const std::string id = chat.chatID;
            button->onClick.AddListener([this, id] { ShowChat(id); }, this);
        }
        if (chat.unreadMessages > 0) {
            if (Image* frame = ComponentAt<Image>(root, "icon/frame")) frame->color = kUnreadFrame;
        }
    }
}

void AppMessenger::ShowChat(const std::string& chatID) {
    activeChatIndex = ChatIndex(chatID, true);
    if (!activeChat()) return;
    const User user = GetUser(chatID);
    ClearChildren(chatViewContent);
    const int count = static_cast<int>(activeChat()->messages.size());
    for (int i = 1; i <= maxMessages && count - i >= 0; ++i) {
        const ChatMessage message = activeChat()->messages[static_cast<size_t>(count - i)];
        if (RectTransform* bubble = CreateChatMessage(message, false)) bubble->SetAsFirstSibling();
    }

    const int level = GameManager::instance ? GameManager::instance->level : 0;
    const std::string name = DisplayName(user, level);
    if (chatView) {
        SetTextAt(chatView, "header/name_text", name);
        SetPictureAt(chatView, "header/icon/pic", user.pic);
        SetTextAt(chatView, "header/icon/initials_text", user.pic.empty() ? user.initials : "");
    }
    if (userTypingText) userTypingText->text = name + " is typing...";

    if (chatView) {
        chatView->gameObject()->SetActive(true);
        TweenManager::Kill(chatView.get());
        chatView->SetAnchoredPosition({0.0f, chatView->anchoredPosition.y});
        SlideX(chatView, 0.0f).From(chatView->rect().width);
    }
    if (playerInputArea) playerInputArea->SetActive(true);
    if (playerDialogChoices) playerDialogChoices->gameObject()->SetActive(false);

    if (!chatList) {
        OnShowChat();
        return;
    }
    TweenManager::Kill(chatList.get());
    Ref<AppMessenger> self(this);
    SlideX(chatList, -chatList->rect().width).OnComplete([self] {
        if (!self) return;
        if (self->chatList) self->chatList->gameObject()->SetActive(false);
        self->OnShowChat();
    });
}

void AppMessenger::CloseChatView() {
    activeChatIndex = -1;
    ShowTyping(false);
    if (chatView) {
        TweenManager::Kill(chatView.get());
        Ref<RectTransform> view = chatView;
        SlideX(chatView, chatView->rect().width).OnComplete([view] {
            if (view) view->gameObject()->SetActive(false);
        });
    }
    LoadChatsList();
    if (!chatList) return;
    chatList->gameObject()->SetActive(true);
    TweenManager::Kill(chatList.get());
    SlideX(chatList, 0.0f);
}

void AppMessenger::UpdateChatView() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    const User user = GetUser(chat->chatID);
    if (chatView) SetTextAt(chatView, "header/name_text", user.userName);
    if (userTypingText) userTypingText->text = user.userName + " is typing...";
}

void AppMessenger::OnShowChat() {
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
    CheckDialogOptions();
    if (isActiveAndEnabled()) StartRoutine(OnMessageRead());
}

Routine AppMessenger::OnMessageRead() {
    co_await WaitEndOfFrame();
    onMessageRead.Invoke();
    InvokeDialogEvent();
    ChatLog* chat = activeChat();
    if (!chat) co_return;
    const int count = chatViewContent ? chatViewContent->childCount() : 0;
    for (int i = 0; i < chat->unreadMessages && i < count; ++i) {
        Image* bg =
            MessageBubble(RectTransform::Of(chatViewContent->GetChild(count - 1 - i))).background();
        if (!bg) continue;
        // A flash still running ends first, so that the colour returned to is the bubble's own.
        TweenManager::Complete(bg);
        const Color own = bg->color;
        Ref<Image> ref(bg);
        Tween::To<Color>([ref] { return ref ? ref->color : Color::white; },
                         [ref](const Color& color) {
                             if (ref) ref->color = color;
                         },
                         own, 2.0f)
            .From(unreadMsgColor)
            .SetDelay(static_cast<float>(i) * 0.1f)
            .SetEase(Ease::InCubic)
            .SetTarget(bg);
    }
    chat->unreadMessages = 0;
}

RectTransform* AppMessenger::CreateChatMessage(const ChatMessage& chatMsg, bool addToHistory) {
    return DrawBubble(chatMsg, addToHistory, false);
}

RectTransform* AppMessenger::DrawBubble(const ChatMessage& chatMsg, bool addToHistory, bool typed) {
    const bool fromPlayer = chatMsg.userID == kPlayer;
    RectTransform* prefab = fromPlayer ? chatMessagePlayer.get() : chatMessagePrefab.get();
    if (!chatViewContent || !prefab) return nullptr;
    GameObject* copy = Instantiate(prefab->gameObject(), chatViewContent);
    copy->SetActive(true);
    MessageBubble bubble(RectTransform::Of(copy->transform()));
    if (fromPlayer) {
        if (auto* colour = copy->GetComponentInChildren<Image>(true))
            colour->color = playerMsgColor;
    } else {
        bubble.SetInitials(GetUser(chatMsg.userID).initials);
        if (chatMsg.read) {
            if (Image* bg = bubble.background()) bg->color = oldMessageColor;
        }
    }
    const std::string clock = PhoneOS::instance && PhoneOS::instance->clock_text
                                  ? PhoneOS::instance->clock_text->text
                                  : "";
    bubble.SetTime(TimeText(chatMsg.timeStamp, clock));
    const bool asTyped = AsTyped(chatMsg, typed);
    const std::string read = asTyped ? chatMsg.msg : LocalizationManager::Translate(chatMsg.msg);
    bubble.SetText(asTyped ? RichText::Escape(read) : read, Utf8::Length(read));
    if (ViewActive(chatView)) ScaleUpFromZero(bubble.root());
    if (addToHistory) {
        if (ChatLog* chat = activeChat()) chat->messages.push_back(chatMsg);
    }
    ScrollToBottom();
    return bubble.root();
}

void AppMessenger::ScrollToBottom() {
    if (auto* scroll = ComponentAt<ScrollRect>(chatView, "chat_log/scroll_area"))
        scroll->SetVerticalNormalizedPosition(0.0f);
}

void AppMessenger::ShowTyping(bool state) {
    if (userTypingText) userTypingText->gameObject()->SetActive(state);
}

void AppMessenger::SendChatMessage(const ChatMessage& chatMsg) {
    Deliver(chatMsg, false);
}

// The message is copied first: it may be a record of the content, of a scripted event or of
// a chat that this delivery appends to.
void AppMessenger::Deliver(const ChatMessage& chatMsg, bool typed) {
    const ChatMessage message = chatMsg;
    ShowTyping(false);
    const bool fromPlayer = message.userID == kPlayer;
    ChatLog* chat = GetChatLog(message.userID);
    if (!chat) {
        Log::Info("{}: a message of the player with no chat open is dropped",
                  Scene::PathOf(gameObject()));
        return;
    }
    chat->messages.push_back(message);
    const ChatLog* open = activeChat();
    if (fromPlayer || (open && open->chatID == message.userID)) DrawBubble(message, false, typed);
    if (!fromPlayer) {
        open = activeChat();
        const bool viewing = isRunning && ViewActive(chatView);
        if (viewing && !(open && open->chatID != message.userID)) {
            PlayMessageSound();
        } else {
            Notify();
        }
    }
    if (ViewActive(chatList)) LoadChatsList();
    OnMessageReceived(message);
}

void AppMessenger::PlayMessageSound() {
    if (!PhoneOS::instance || !PhoneOS::instance->audioSource || !messageSound) return;
    PhoneOS::instance->audioSource->PlayOneShot(messageSound);
}

void AppMessenger::Notify() {
    notification = true;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

void AppMessenger::ScheduleMessage(const ChatMessage& message, float delay) {
    if (!EventManager::instance) {
        Log::Info("{}: no event manager to post \"{}\"", Scene::PathOf(gameObject()), message.msg);
        return;
    }
    EventManager::instance->SendChatMessageDelay(message, delay);
}

void AppMessenger::LoadDialog(const std::string& dialogID) {
    const Dialog* found = data.GetDialog(dialogID);
    if (!found) {
        Log::Info("{}: no dialog \"{}\"", Scene::PathOf(gameObject()), dialogID);
        return;
    }
    const Dialog dialog = *found;
    GetChatLog(dialog.userID);
    const auto first = std::find_if(activeChats.begin(), activeChats.end(),
                                    [&](const ChatLog& c) { return c.chatID == dialog.userID; });
    if (first == activeChats.end()) return;
    first->activeDialog = dialog;
    first->activeDialogIndex = -1;
    Log::Write("Start dialog: " + dialogID);
    NextDialog(*first, 0.0f);
}

void AppMessenger::NextDialog(ChatLog& chat, float delay) {
    const int step = chat.activeDialogIndex + 1;
    chat.activeDialogIndex = step;
    if (step < 0 || step > chat.LastDialogIndex()) return;
    ChatMessage message;
    message.userID = chat.activeDialog.userID;
    message.msg = chat.activeDialog.dialogItems[static_cast<size_t>(step)].chatMessage.msg;
    if (&chat == activeChat()) ShowTyping(true);
    if (step == 0) delay += chat.activeDialog.delay;
    ScheduleMessage(message, delay + TypingTime(LocalizationManager::Translate(message.msg)));
}

void AppMessenger::OnMessageReceived(const ChatMessage& chatMsg) {
    if (chatMsg.userID == kPlayer) return;
    const int index = ChatIndex(chatMsg.userID, true);
    const DialogItem* step = activeChats[static_cast<size_t>(index)].CurrentDialogItem();
    if (!step) return;
    const std::vector<std::string> options = step->dialogOptions;
    const bool last = activeChats[static_cast<size_t>(index)].activeDialogIndex ==
                      activeChats[static_cast<size_t>(index)].LastDialogIndex();
    activeChats[static_cast<size_t>(index)].dialogOptions = options;
    const bool open = index == activeChatIndex;
    if (!isRunning || !open) ++activeChats[static_cast<size_t>(index)].unreadMessages;
    if (isRunning && open && ViewActive(chatView)) CheckDialogOptions();
    if (!options.empty()) return;
    if (last) {
        EndDialog(Dialog(activeChats[static_cast<size_t>(index)].activeDialog));
    } else {
        NextDialog(activeChats[static_cast<size_t>(index)], 0.0f);
    }
}

void AppMessenger::EndDialog(const Dialog& dialog) {
    const Dialog ended = dialog;
    if (ChatLog* chat = GetChatLog(ended.userID)) chat->dialogEvent = ended.sendMessageOnEnd;
    if (isRunning && ViewActive(chatView)) InvokeDialogEvent();
    Log::Write("End dialog: " + ended.dialogID);
}

void AppMessenger::InvokeDialogEvent() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    const std::string event = chat->dialogEvent;
    chat->dialogEvent.clear();
    if (event.empty() || !PuzzleManager::currentPuzzle) return;
    MethodArg arg;
    arg.value = event;
    PuzzleManager::currentPuzzle->gameObject()->SendMessage("TriggerEvent", arg);
}

void AppMessenger::CheckDialogOptions() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    if (chat->dialogOptions.empty()) {
        TogglePlayerInput(false);
        return;
    }
    AddPlayerDialogChoices({chat->chatID, chat->dialogOptions});
    TogglePlayerInput(true);
}

void AppMessenger::AddPlayerDialogChoices(const PlayerDialogOptions& playerDialogOptions) {
    const PlayerDialogOptions given = playerDialogOptions;
    if (ChatLog* chat = GetChatLog(given.chatID)) chat->dialogOptions = given.dialogOptions;
}

void AppMessenger::TogglePlayerInput(bool state) {
    if (responseIcon) responseIcon->SetActive(state);
    if (playerInputText) playerInputText->SetActive(state);
}

void AppMessenger::TogglePlayerDialogChoices(bool state) {
    if (playerInputArea) playerInputArea->SetActive(!state);
    if (!playerDialogChoices) return;
    playerDialogChoices->gameObject()->SetActive(state);
    ClearChildren(playerDialogChoices);
    ChatLog* chat = activeChat();
    if (!state || !dialogChoicePrefab || !chat) return;
    const std::vector<std::string> options = chat->dialogOptions;
    for (size_t k = 0; k < options.size(); ++k) {
        GameObject* choice = Instantiate(dialogChoicePrefab->gameObject(), playerDialogChoices);
        choice->name = std::to_string(k);
        choice->SetActive(true);
        if (auto* button = choice->GetComponent<Button>()) {
            Ref<GameObject> named(choice);
            button->onClick.AddListener(
                [this, named] {
                    if (!named) return;
                    int index = -1;
                    const std::string& name = named->name;
                    std::from_chars(name.data(), name.data() + name.size(), index);
                    OnPlayerDialogSelect(index);
                },
                this);
        }
        if (Text* label = choice->GetComponentInChildren<Text>(true))
            label->text = LocalizationManager::Translate(options[k]);
        ScaleUpFromZero(RectTransform::Of(choice->transform()));
    }
}

void AppMessenger::OnPlayerDialogSelect(int index) {
    ChatLog* chat = activeChat();
    if (!chat) return;
    if (index < 0 || index >= static_cast<int>(chat->dialogOptions.size())) {
        Log::Info("{}: no choice {} in chat {}", Scene::PathOf(gameObject()), index, chat->chatID);
        return;
    }
    ChatMessage message;
    message.userID = kPlayer;
    message.msg = chat->dialogOptions[static_cast<size_t>(index)];
    const std::string option = message.msg;
    CreateChatMessage(message, true);
    TogglePlayerDialogChoices(false);
    TogglePlayerInput(false);
    if (ChatLog* open = activeChat()) open->dialogOptions.clear();
    CheckPlayerInput(option, false);
}

void AppMessenger::OnPlayerInputClick() {
    ChatLog* chat = activeChat();
    if (!chat || chat->dialogOptions.empty()) return;
    if (!chat->dialogOptions.front().empty()) {
        TogglePlayerDialogChoices(true);
        return;
    }
    // With the field closed (a puzzle took the answer) there is nothing to type into.
    if (!playerInputText || !playerInputText->activeInHierarchy()) return;
    if (responseIcon) responseIcon->SetActive(false);
    if (auto* field = playerInputText->GetComponentInChildren<InputField>(true))
        field->ActivateInputField();
    if (!chatView) return;
    TweenManager::Kill(chatView.get());
    UiTween::AnchorPosY(chatView, KeyboardLift(), kSlideTime).SetEase(Ease::OutSine);
}

// As far as the keyboard's area reaches over the input area: on a phone whose screen the
// messenger fills that is about the keyboard's height, on a larger screen less, and nothing
// when the platform reports no keyboard over the screen.
float AppMessenger::KeyboardLift() const {
    const Rect keyboard = TouchScreenKeyboard::area();
    if (keyboard.height <= 0.0f) return 0.0f;
    RectTransform* area =
        playerInputArea ? RectTransform::Of(playerInputArea->transform()) : nullptr;
    if (!area || !chatView) return keyboard.height;
    const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(area);
    const float unit = quad.axisY.magnitude();
    if (unit <= 0.0f) return keyboard.height;
    const float covered = keyboard.yMax() - quad.Corner(0).y;
    return std::max(chatView->anchoredPosition.y + covered / unit, 0.0f);
}

void AppMessenger::OnPlayerInputExit() {
    if (chatView) {
        TweenManager::Kill(chatView.get());
        chatView->SetAnchoredPosition({0.0f, 0.0f});
    }
    EventSystem* events = EventSystem::current();
    if (!events->alreadySelecting()) events->SetSelectedGameObject(nullptr);
    CheckDialogOptions();
}

void AppMessenger::OnPlayerTextInput() {
    auto* field =
        playerInputText ? playerInputText->GetComponentInChildren<InputField>(true) : nullptr;
    if (!field || field->text.empty()) return;
    const std::string text = field->text;
    if (!MessagesAppData::IsAnswer(text)) {
        field->text.clear();
        return;
    }
    const bool accepted = PuzzleAccepts(text);
    ChatMessage message;
    message.userID = kPlayer;
    message.msg = text;
    message.discard = !accepted;
    Deliver(message, true);
    field->text.clear();
    field->DeactivateInputField();
    CheckPlayerInput(text, true);
}

bool AppMessenger::CheckPlayerInput(const std::string& inputText, bool customInput) {
    const int index = activeChatIndex;
    if (!activeChat()) return false;
    const auto chat = [this, index]() -> ChatLog& {
        return activeChats[static_cast<size_t>(index)];
    };
    const int last = chat().LastDialogIndex();
    if (chat().activeDialogIndex < last) {
        NextDialog(chat(), 1.0f);
        return false;
    }
    const std::string contact = chat().chatID;
    const auto reply = [&](const std::string& msg, float delay) {
        ChatMessage message;
        message.userID = contact;
        message.msg = msg;
        message.discard = true;
        ScheduleMessage(message, delay);
    };
    bool found = false;
    if (const std::string response = data.GetDialogResponse(inputText); !response.empty()) {
        reply(response, 1.0f);
        found = true;
    } else if (customInput && !PuzzleAccepts(inputText)) {
        // No reply for the wrong answer rather than a blank bubble.
        if (const std::string wrong = data.GetDialogResponse(kWrongAnswer); !wrong.empty())
            reply(wrong, 1.0f);
        if (++wrongAnswers >= 3) {
            wrongAnswers = 0;
            if (last >= 0)
                reply(chat().activeDialog.dialogItems[static_cast<size_t>(last)].chatMessage.msg,
                      2.0f);
        }
    }
    onPlayerResponse.Invoke(inputText);
    if (chat().activeDialogIndex >= chat().LastDialogIndex())
        EndDialog(Dialog(chat().activeDialog));
    return found;
}

}  // namespace quill
