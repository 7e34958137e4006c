/*
 * Shows the phone's chats as a list and as one open conversation, and passes the player's answers
 * to dialogEngine. Awake finds the parts of the chat view that the other methods use. ShowChat
 * fills the view and slides it in while the list slides out; when that ends, OnShowChat clears the
 * notification, refreshes the answer options and starts OnMessageRead, which flashes the unread
 * bubbles and resets their count. Answers come either from choice buttons or from the text field,
 * depending on the active chat's dialogOptions. CloseChatView reverses the slide and rebuilds the
 * list.
 */
#include "phone/AppMessenger.h"

#include <algorithm>
#include <charconv>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "core/PuzzleManager.h"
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
        .Property<std::vector<ChatLog>>("activeChats", &AppMessenger::Chats,
                                        &AppMessenger::SetChats)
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

// Shared by the list and the chat view, so that the two panels move in step.
constexpr float kSlideTime = 0.3f;
constexpr const char* kUnknown = "Unknown";
// On the avatar of a contact kept unknown, in place of the initials.
constexpr const char* kUnknownMark = "?";
constexpr Color kUnreadFrame{1.0f, 0.0f, 0.0f, 1.0f};

template <typename T>
T* ComponentAt(Transform* root, std::string_view path) {
    // A null root is allowed, so callers can pass a view that was never set and get null back.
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
    // The present scale is the tween's target, so it is read before being zeroed. This suits new
    // copies, which is what both callers pass; on an object still growing, the half-reached scale
    // would become final.
    const Vector3 scale = rect->localScale();
    rect->SetLocalScale(Vector3::zero);
    TransformTween::Scale(rect, scale, kSlideTime).SetEase(Ease::OutCubic);
}

bool ViewActive(const Ref<RectTransform>& view) {
    return view && view->gameObject()->activeInHierarchy();
}

}  // namespace

void AppMessenger::Awake() {
    instance = this;
    TouchScreenKeyboard::hideInput = true;
    const std::string path = Scene::PathOf(gameObject());
    dialogEngine.owner = path;
    if (chatView) {
        // These paths are the contract with the chat view's layout. A part that is not found stays
        // null, and the methods below test for it before use.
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
    // Data already filled in is kept; the asset is loaded only when there is none.
    if (data.IsEmpty()) data = MessagesAppData::LoadAsset(MessagesAppData::assetName);
    RestoreChats();
}

void AppMessenger::RestoreChats() {
    if (!GameManager::instance || !GameManager::instance->saveData) return;
    dialogEngine.Restore(GameManager::instance->saveData->chats, "save.dat");
}

void AppMessenger::RunApp() {
    // The base call comes first because it activates the object, and OnShowChat starts its routine
    // only on an active, enabled component.
    App::RunApp();
    // A chat view left active when the app was quit is resumed, unless another chat has unread
    // messages: then it closes, so that the list can show them.
    if (!chatView || !chatView->gameObject()->activeSelf()) {
        LoadChatsList();
        return;
    }
    if (dialogEngine.OtherChatHasUnread()) {
        CloseChatView();
        return;
    }
    OnShowChat();
}

void AppMessenger::QuitApp() {
    // Removes the choice buttons and brings the input area back, so a resumed chat does not start
    // with old choices; OnShowChat checks the options again.
    TogglePlayerDialogChoices(false);
    App::QuitApp();
}

// Names depend on the level: "tr" is unknown on levels 0 to 2 and has its own userName from 3 on,
// and "doc" changes its name at 21.
std::string AppMessenger::DisplayName(const User& user, int level) {
    if (user.userId == "tr" && level < 3) return kUnknown;
    if (user.userId == "doc" && level >= 21) return "Dr. Elias Vantor";
    return user.userName;
}

std::string AppMessenger::ShownInitials(const User& user, int level) {
    // Tests the displayed name, so the initials are revealed on the same level as the name.
    return DisplayName(user, level) == kUnknown ? kUnknownMark : user.initials;
}

int AppMessenger::Level() {
    return GameManager::instance ? GameManager::instance->level : 0;
}

// A stamp of "0000" stands for the current clock text, and "0930" becomes "09:30". Stamps shorter
// than two characters are returned unchanged, because substr(2) would throw on them.
std::string AppMessenger::TimeText(const std::string& timeStamp, const std::string& clock) {
    if (timeStamp == "0000") return clock;
    if (timeStamp.size() < 2) return timeStamp;
    return timeStamp.substr(0, 2) + ":" + timeStamp.substr(2);
}

std::string AppMessenger::ShownText(const ChatMessage& message, bool typed) const {
    // What the player typed is escaped, so that markup in it appears as plain characters; scripted
    // text is a key to translate.
    return dialogEngine.AsTyped(message, typed) ? RichText::Escape(message.msg)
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
        // Picture and initials exclude each other: with a picture the label is emptied.
        SetTextAt(root, "icon/initials_text", user.pic.empty() ? ShownInitials(user, Level()) : "");
        SetTextAt(root, "name_text", DisplayName(user, Level()));
        SetTextAt(root, "preview_text", ShownText(chat.messages.back(), false));
        if (auto* button = entry->GetComponent<Button>()) {
            // The click comes long after this loop, so the listener keeps its own copy of the id
            // and not a reference into the chat.
            const std::string id = chat.chatID;
            button->onClick.AddListener([this, id] { ShowChat(id); }, this);
        }
        if (chat.unreadMessages > 0) {
            if (Image* frame = ComponentAt<Image>(root, "icon/frame")) frame->color = kUnreadFrame;
        }
    }
}

void AppMessenger::ShowChat(const std::string& chatID) {
    dialogEngine.OpenChat(chatID);
    // If the id leaves no chat active, the screen stays as it was.
    if (!activeChat()) return;
    const User user = GetUser(chatID);
    ClearChildren(chatViewContent);
    const int count = static_cast<int>(activeChat()->messages.size());
    // Walks from the newest message backwards and puts each bubble first, so the oldest ends on
    // top. With 12 messages and maxMessages at 10, indices 11 down to 2 are drawn. They are
    // already in the history, hence the false.
    for (int i = 1; i <= maxMessages && count - i >= 0; ++i) {
        const ChatMessage message = activeChat()->messages[static_cast<size_t>(count - i)];
        if (RectTransform* bubble = CreateChatMessage(message, false)) bubble->SetAsFirstSibling();
    }

    const std::string name = DisplayName(user, Level());
    if (chatView) {
        SetTextAt(chatView, "header/name_text", name);
        SetPictureAt(chatView, "header/icon/pic", user.pic);
        SetTextAt(chatView, "header/icon/initials_text",
                  user.pic.empty() ? ShownInitials(user, Level()) : "");
    }
    if (userTypingText) userTypingText->text = name + " is typing...";

    if (chatView) {
        // Activated only after the bubbles were made: DrawBubble lets a bubble grow only in a
        // visible view, so opening a closed chat shows its old messages at full size.
        chatView->gameObject()->SetActive(true);
        // A slide-out left over from CloseChatView would end by switching this view off again.
        TweenManager::Kill(chatView.get());
        chatView->SetAnchoredPosition({0.0f, chatView->anchoredPosition.y});
        SlideX(chatView, 0.0f).From(chatView->rect().width);
    }
    if (playerInputArea) playerInputArea->SetActive(true);
    if (playerDialogChoices) playerDialogChoices->gameObject()->SetActive(false);

    // Without a list there is no slide whose end could trigger OnShowChat, so it is called
    // directly.
    if (!chatList) {
        OnShowChat();
        return;
    }
    TweenManager::Kill(chatList.get());
    // The messenger may be destroyed before the slide ends; the Ref then tests as null and the
    // callback does nothing.
    Ref<AppMessenger> self(this);
    SlideX(chatList, -chatList->rect().width).OnComplete([self] {
        if (!self) return;
        if (self->chatList) self->chatList->gameObject()->SetActive(false);
        self->OnShowChat();
    });
}

void AppMessenger::CloseChatView() {
    dialogEngine.CloseChat();
    ShowTyping(false);
    if (chatView) {
        TweenManager::Kill(chatView.get());
        Ref<RectTransform> view = chatView;
        SlideX(chatView, chatView->rect().width).OnComplete([view] {
            if (view) view->gameObject()->SetActive(false);
        });
    }
    // Rebuilt on each return, so that previews and unread frames match the chats as they are now.
    LoadChatsList();
    if (!chatList) return;
    chatList->gameObject()->SetActive(true);
    // Stops a slide-out that ShowChat may still be running, whose completion would hide the list
    // and call OnShowChat for a chat already closed.
    TweenManager::Kill(chatList.get());
    SlideX(chatList, 0.0f);
}

// Refreshes the name of the open chat without redrawing its bubbles, for when DisplayName gives a
// different result than it did on opening.
void AppMessenger::UpdateChatView() {
    ChatLog* chat = activeChat();
    if (!chat) return;
    const std::string name = DisplayName(GetUser(chat->chatID), Level());
    if (chatView) SetTextAt(chatView, "header/name_text", name);
    if (userTypingText) userTypingText->text = name + " is typing...";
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
    // Fetched only after the signal and the dialog event, since either may close the chat or
    // switch to another.
    ChatLog* chat = activeChat();
    if (!chat) co_return;
    const int count = chatViewContent ? chatViewContent->childCount() : 0;
    // Starts at the newest bubble: with 5 bubbles and 3 unread, children 4, 3 and 2 flash after 0,
    // 0.1 and 0.2 seconds. The second limit matters when more messages are unread than are drawn.
    for (int i = 0; i < chat->unreadMessages && i < count; ++i) {
        Image* bg =
            MessageBubble(RectTransform::Of(chatViewContent->GetChild(count - 1 - i))).background();
        if (!bg) continue;
        // A flash still running ends first, so that the colour returned to is the bubble's own.
        TweenManager::Complete(bg);
        UiTween::ColorTo(bg, bg->color, 2.0f)
            .From(unreadMsgColor)
            .SetDelay(static_cast<float>(i) * 0.1f)
            .SetEase(Ease::InCubic);
    }
    // Reset last because the loop above counts by it.
    chat->unreadMessages = 0;
}

RectTransform* AppMessenger::CreateChatMessage(const ChatMessage& chatMsg, bool addToHistory) {
    return DrawBubble(chatMsg, addToHistory, false);
}

RectTransform* AppMessenger::DrawBubble(const ChatMessage& chatMsg, bool addToHistory, bool typed) {
    const bool fromPlayer = chatMsg.userID == DialogEngine::player;
    RectTransform* prefab = fromPlayer ? chatMessagePlayer.get() : chatMessagePrefab.get();
    // Without a content area or a prefab the message is neither drawn nor added to the history,
    // and callers get null.
    if (!chatViewContent || !prefab) return nullptr;
    GameObject* copy = Instantiate(prefab->gameObject(), chatViewContent);
    copy->SetActive(true);
    MessageBubble bubble(RectTransform::Of(copy->transform()));
    if (fromPlayer) {
        if (auto* colour = copy->GetComponentInChildren<Image>(true))
            colour->color = playerMsgColor;
    } else {
        bubble.SetInitials(ShownInitials(GetUser(chatMsg.userID), Level()));
        // Messages already read get the old-message colour at once; the others keep the prefab's
        // colour, to which the flash in OnMessageRead returns.
        if (chatMsg.read) {
            if (Image* bg = bubble.background()) bg->color = oldMessageColor;
        }
    }
    // The phone's clock text is what a "0000" stamp turns into; without a clock that time stays
    // blank.
    const std::string clock = PhoneOS::instance && PhoneOS::instance->clock_text
                                  ? PhoneOS::instance->clock_text->text
                                  : "";
    bubble.SetTime(TimeText(chatMsg.timeStamp, clock));
    const bool asTyped = dialogEngine.AsTyped(chatMsg, typed);
    const std::string read = asTyped ? chatMsg.msg : LocalizationManager::Translate(chatMsg.msg);
    // The length is taken from the unescaped text, so characters added by escaping do not count,
    // and in UTF-8 characters rather than bytes.
    bubble.SetText(asTyped ? RichText::Escape(read) : read, Utf8::Length(read));
    if (ViewActive(chatView)) ScaleUpFromZero(bubble.root());
    if (addToHistory) {
        // Applies only when the caller asks for it; ShowChat and DrawMessage both pass false.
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

void AppMessenger::PlayMessageSound() {
    if (!PhoneOS::instance || !PhoneOS::instance->audioSource || !messageSound) return;
    PhoneOS::instance->audioSource->PlayOneShot(messageSound);
}

void AppMessenger::Notify() {
    notification = true;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

void AppMessenger::ScheduleMessage(const ChatMessage& message, float delay) {
    // With no event manager the message is dropped, leaving only this log entry.
    if (!EventManager::instance) {
        Log::Info("{}: no event manager to post \"{}\"", Scene::PathOf(gameObject()), message.msg);
        return;
    }
    EventManager::instance->SendChatMessageDelay(message, delay);
}

// Hides only the field and its icon and leaves the input area itself active, unlike
// TogglePlayerDialogChoices, which swaps the whole area for the buttons.
void AppMessenger::TogglePlayerInput(bool state) {
    if (responseIcon) responseIcon->SetActive(state);
    if (playerInputText) playerInputText->SetActive(state);
}

void AppMessenger::TogglePlayerDialogChoices(bool state) {
    if (playerInputArea) playerInputArea->SetActive(!state);
    if (!playerDialogChoices) return;
    playerDialogChoices->gameObject()->SetActive(state);
    // Cleared when switching on as well as off, so that a repeated call does not double the
    // buttons.
    ClearChildren(playerDialogChoices);
    ChatLog* chat = activeChat();
    if (!state || !dialogChoicePrefab || !chat) return;
    const std::vector<std::string> options = chat->dialogOptions;
    for (size_t k = 0; k < options.size(); ++k) {
        GameObject* choice = Instantiate(dialogChoicePrefab->gameObject(), playerDialogChoices);
        // The object's name carries the option's index to the click handler: the third choice is
        // named "2" and selects option 2.
        choice->name = std::to_string(k);
        choice->SetActive(true);
        if (auto* button = choice->GetComponent<Button>()) {
            Ref<GameObject> named(choice);
            button->onClick.AddListener(
                [this, named] {
                    if (!named) return;
                    // Stays -1 if the name no longer begins with a number, as from_chars leaves
                    // its target untouched on failure.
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

void AppMessenger::OnPlayerInputClick() {
    ChatLog* chat = activeChat();
    // dialogOptions decides the kind of answer: an empty list expects none, a first entry with
    // text means choice buttons, and an empty first entry means free typing.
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
    // Without an area to measure, the keyboard's full height is used as it is.
    if (!area || !chatView) return keyboard.height;
    const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(area);
    const float unit = quad.axisY.magnitude();
    if (unit <= 0.0f) return keyboard.height;
    const float covered = keyboard.yMax() - quad.Corner(0).y;
    // The present offset is added so that a view already lifted keeps its place. With the
    // keyboard's top at 800, the area's corner at 200, 2 pixels a unit and the view at 0, the lift
    // is 600 / 2 = 300. Asked again at 300, the corner is at 800, nothing is covered and the
    // result is still 300.
    return std::max(chatView->anchoredPosition.y + covered / unit, 0.0f);
}

void AppMessenger::OnPlayerInputExit() {
    if (chatView) {
        // A lift still running would move the view up again after the reset.
        TweenManager::Kill(chatView.get());
        chatView->SetAnchoredPosition({0.0f, 0.0f});
    }
    EventSystem* events = EventSystem::current();
    // Clearing the selection while the event system is in the middle of changing it would nest one
    // change in another, so it is left alone then.
    if (!events->alreadySelecting()) events->SetSelectedGameObject(nullptr);
    CheckDialogOptions();
}

void AppMessenger::OnPlayerTextInput() {
    auto* field =
        playerInputText ? playerInputText->GetComponentInChildren<InputField>(true) : nullptr;
    if (!field || field->text.empty()) return;
    const std::string text = field->text;
    // Text that cannot be an answer is wiped, but the field stays active so that the player can
    // try again.
    if (!MessagesAppData::IsAnswer(text)) {
        field->text.clear();
        return;
    }
    // Posted before it is checked, so that whatever the check adds to the chat follows the
    // player's own words. `text` is a copy because the field is emptied in between.
    dialogEngine.PostTypedAnswer(text);
    field->text.clear();
    field->DeactivateInputField();
    dialogEngine.CheckPlayerInput(text, true);
}

bool AppMessenger::IsChatViewShown() const {
    return ViewActive(chatView);
}

void AppMessenger::DrawMessage(const ChatMessage& message, bool typed) {
    DrawBubble(message, false, typed);
}

void AppMessenger::ChatsChanged() {
    // A hidden list is not rebuilt here; CloseChatView does that before showing it.
    if (ViewActive(chatList)) LoadChatsList();
}

bool AppMessenger::PuzzleAccepts(const std::string& input) const {
    // Without a current puzzle no input is accepted.
    const Puzzle* puzzle =
        PuzzleManager::currentPuzzle ? PuzzleManager::currentPuzzle->GetPuzzle() : nullptr;
    return puzzle && puzzle->CheckForPlayerResponse(input);
}

void AppMessenger::FireDialogEvent(const std::string& eventName) {
    if (!PuzzleManager::currentPuzzle) return;
    // The event's name travels as the argument of a "TriggerEvent" message to the current puzzle's
    // object; with no puzzle the event is dropped.
    MethodArg arg;
    arg.value = eventName;
    PuzzleManager::currentPuzzle->gameObject()->SendMessage("TriggerEvent", arg);
}

void AppMessenger::PlayerResponded(const std::string& input) {
    onPlayerResponse.Invoke(input);
}

}  // namespace quill
