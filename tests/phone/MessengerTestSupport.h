// A small game around the messenger: a phone whose only app is the messenger, a level whose
// puzzle takes the answers the test gives, the test translations, and helpers that read what
// the chat view shows.
#pragma once

#include <string>
#include <vector>

#include "../core/CoreTestSupport.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/AppMessenger.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Random.h"
#include "platform/services/Content.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"

namespace quill::testing {

// Tr writes "intro": a plain line, a question with two choices, a plain line, a question
// for a typed answer; its end fires the puzzle event "Answered"; and "ping", one line. Mara
// has a dialog without
// steps, one line that ends with that event, a question for a typed answer and one to be
// answered with a choice.
inline const char* kMessengerData = R"({
  "users": [ { "userId": "tr", "userName": "Theo", "initials": "TR", "pic": "sprites/tr.png" },
             { "userId": "mara", "userName": "Mara", "initials": "M" } ],
  "playerDialogResponses": [
    { "groupName": "Everywhere", "responsesSet": [
        { "playerInput": ["hello"], "responses": ["Hi there."] },
        { "playerInput": ["_wrngAnswr"], "responses": ["Try again."] } ] } ],
  "dialogs": [
    { "dialogID": "intro", "userID": "tr", "delay": 2, "sendMessageOnEnd": "Answered",
      "dialogItems": [
        { "chatMessage": { "msg": "twenty characters..." }, "dialogOptions": [] },
        { "chatMessage": { "msg": "forty characters, give or take, exactly." }, "dialogOptions": ["Yes", "/ui_nothing"] },
        { "chatMessage": { "msg": "ten chars." }, "dialogOptions": [] },
        { "chatMessage": { "msg": "What did you find?" }, "dialogOptions": [""] } ] },
    { "dialogID": "ping", "userID": "tr", "dialogItems": [
        { "chatMessage": { "msg": "Ping." }, "dialogOptions": [] } ] },
    { "dialogID": "empty", "userID": "mara", "dialogItems": [] },
    { "dialogID": "note", "userID": "mara", "sendMessageOnEnd": "Answered", "dialogItems": [
        { "chatMessage": { "msg": "Call me." }, "dialogOptions": [] } ] },
    { "dialogID": "ask", "userID": "mara", "dialogItems": [
        { "chatMessage": { "msg": "Where are you?" }, "dialogOptions": [""] } ] },
    { "dialogID": "pick", "userID": "mara", "dialogItems": [
        { "chatMessage": { "msg": "Say something." }, "dialogOptions": ["hello", "bye"] } ] } ] })";

// Fixture that builds the whole game from one JSON text. LoadGame joins the parts made by Say,
// Levels and Phone and must run before the helpers below it, which reach the messenger through
// AppMessenger::instance and the view through fixed object paths. Renaming an object in Phone
// therefore means changing its references in the JSON and the paths in Bubbles, View and Field as
// well.
class Messenger : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Saved before the fixture folder takes its place, so that TearDown can restore it for
        // tests that use other content.
        previousRoot = platform::Content::Root();
        // Relative names in the scene, such as translations_test.csv and the audio files, are
        // looked up in the fixture folder.
        platform::Content::SetRoot(QUILL_TEST_FIXTURES);
        // Written explicitly, so a test starts with the same setting whatever an earlier one
        // stored.
        platform::Preferences::SetInt("haptics", 1);
        // A fixed seed makes random draws repeat from run to run, so timings or choices that
        // depend on them stay comparable.
        platform::Random::InitState(3);
    }
    void TearDown() override {
        platform::Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }

    // `answers` are the puzzle's playerResponseEvents; each answer says its string to the
    // listener "Target". The puzzle's event "Answered" says "answered".
    void LoadGame(const std::string& data = kMessengerData,
                  const std::vector<std::string>& answers = {"charger"}, int level = 1) {
        // Becomes the inside of a JSON array. With {"charger"} it is one object whose
        // responseString is "charger" and whose event says "charger"; with no answers it stays
        // empty and the array is simply [].
        std::string responses;
        for (const std::string& answer : answers) {
            // The comma goes in front of an entry only when something is already there. Answers
            // are pasted in as they are, so one with a quote or backslash must arrive escaped for
            // JSON.
            responses += std::string(responses.empty() ? "" : ",") + R"({ "responseString": ")" +
                         answer + R"(", "eventOnResponse": [ )" + Say(answer) + " ] }";
        }
        // The text is a comma-separated list of root objects without enclosing brackets. `level`
        // sets the manager's starting level, and `data` is pasted into the messenger component as
        // a JSON value, so it must be complete and valid by itself. Target stands at the root
        // because the events built by Say address it as "/Target".
        Load(R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": )" +
             std::to_string(level) + R"( } ] },
          { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
              "localizationFile": "translations_test.csv",
              "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] },
          { "name": "EventManager", "components": [ { "type": "EventManager" } ] },
          { "name": "Target", "components": [ { "type": "Listener" } ] },
          { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [ )" +
             Levels(responses) + R"( ] } ] },
          { "name": "UI", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [ )" +
             Phone(data) + " ] }");
        // The scene gets one frame before the puzzle is touched, so that components can start and
        // a current puzzle can be chosen.
        Frames(1);
        // Init is called by hand on the current puzzle; when there is none the step is skipped and
        // the scene is still usable for the messenger.
        if (PuzzleManager::currentPuzzle) PuzzleManager::currentPuzzle->Init();
    }

    // Builds one event entry that calls Say on the Listener of the root object Target.
    // Say("charger") yields a call with the argument "charger". The string is not escaped. Both
    // the puzzle's answers and its "Answered" event are made this way, so a test can read their
    // effects from a single listener.
    static std::string Say(const std::string& what) {
        return R"({ "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": ")" +
               what + R"(" })";
    }

    // Makes four sibling levels, Level0 to Level3, that differ only in name and in what their
    // event says. They get the same `responses`, the inside of an array built by LoadGame.
    static std::string Levels(const std::string& responses) {
        std::string levels;
        for (int i = 0; i < 4; ++i) {
            // Each level starts inactive and has its own "Answered" event, which says the word
            // with the level's index: the one in Level2 says "answered2". A test can thus tell
            // which level's puzzle was reached, and must expect the index in the text.
            levels += std::string(i ? "," : "") + R"({ "name": "Level)" + std::to_string(i) +
                      R"(", "active": false, "components": [ { "type": "PuzzleManager" },
                        { "type": "Puzzle", "puzzleEvents": [ { "eventName": "Answered",
                            "triggerEvent": [ )" +
                      Say("answered" + std::to_string(i)) + R"( ] } ],
                          "playerResponseEvents": [ )" +
                      responses + R"( ] } ],
                  "children": [ { "name": "Player Start" }, { "name": "Interactions" } ] })";
        }
        return levels;
    }

    // Returns the phone with its messenger as one object, put together from raw strings with
    // `data`, `full` and `text` inserted between them. A part ends wherever a shared piece is
    // needed, so brackets open in one string and close in a later one; when adding an object,
    // check the balance across the joins.
    static std::string Phone(const std::string& data) {
        // Anchors at opposite corners with no extra size make a rect as large as its parent. The
        // chain from Apps through Messages, chat_view, chat_log and scroll_area to view uses it at
        // every step, so the visible part of the chat takes the phone's 500 by 900. It holds a
        // "rect" member without braces, to be placed among an object's other members.
        const std::string full =
            R"("rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] })";
        // A whole component, unlike `full`, so it goes straight into a "components" list. The
        // labels share it and thus the font size 20; the header's clock has a Text of its own with
        // a starting value.
        const std::string text = R"({ "type": "Text", "fontSize": 20 })";
        // References are paths from the object that holds the component, such as "Header/clock"
        // from Phone, or from the scene root when they begin with a slash. The badge, chat view,
        // typing line, text field, response icon and choices start inactive, so seeing one means
        // something turned it on. The prefabs live under the inactive "templates" object and do
        // not show themselves. Contact bubbles are anchored to the left and player bubbles to the
        // right, with 410 units of text width on a 420 wide background.
        return R"({ "name": "Phone", "rect": { "sizeDelta": [500, 900] },
          "components": [ { "type": "AudioSource" }, { "type": "PhoneOS", "clock_text": { "ref": "Header/clock", "component": "Text" },
              "notificationBadge": { "ref": "badge" }, "notificationSound": "audio/tone.ogg",
              "apps": [ { "app": { "ref": "Apps/Messages", "component": "AppMessenger" }, "installed": true } ] } ],
          "children": [
            { "name": "Header", "rect": {}, "children": [ { "name": "clock", "rect": {}, "components": [ { "type": "Text", "text": "01:02" } ] } ] },
            { "name": "Footer", "rect": {}, "children": [ { "name": "apps", "rect": {}, "children": [
                { "name": "apps_btn", "rect": {} }, { "name": "app-Messages", "rect": {}, "components": [ { "type": "Image" } ] } ] } ] },
            { "name": "badge", "active": false, "rect": {}, "components": [ )" +
               text + R"( ] },
            { "name": "Apps", )" +
               full + R"(, "children": [ { "name": "Messages", )" + full +
               R"(, "components": [ { "type": "AppMessenger", "appName": "Messages", "data": )" +
               data + R"(,
                  "chatList": { "ref": "chat_list" }, "chatView": { "ref": "chat_view" },
                  "chatBubblePrefab": { "ref": "templates/entry" }, "chatMessagePrefab": { "ref": "templates/contact" },
                  "chatMessagePlayer": { "ref": "templates/player" }, "dialogChoicePrefab": { "ref": "templates/choice" },
                  "playerDialogChoices": { "ref": "chat_view/choices" }, "messageSound": "audio/tone.wav",
                  "playerMsgColor": [0, 1, 0, 1], "unreadMsgColor": [1, 1, 0, 1], "oldMessageColor": [0.5, 0.5, 0.5, 1] } ],
                "children": [
                  { "name": "chat_list", )" +
               full + R"( },
                  { "name": "chat_view", "active": false, )" +
               full + R"(, "children": [
                    { "name": "chat_log", )" +
               full + R"(, "children": [ { "name": "scroll_area", )" + full +
               R"(, "components": [ { "type": "ScrollRect", "content": { "ref": "view/content" }, "viewport": { "ref": "view" } } ],
                        "children": [ { "name": "view", )" +
               full +
               R"(, "children": [ { "name": "content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] } } ] } ] } ] },
                    { "name": "header", "rect": {}, "children": [
                        { "name": "name_text", "rect": {}, "components": [ )" +
               text + R"( ] },
                        { "name": "icon", "rect": {}, "children": [ { "name": "pic", "rect": {}, "components": [ { "type": "Image" } ] },
                                                                    { "name": "initials_text", "rect": {}, "components": [ )" +
               text + R"( ] } ] } ] },
                    { "name": "user_typing", "active": false, "rect": {}, "components": [ )" +
               text + R"( ] },
                    { "name": "user_input", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 70] },
                      "components": [ { "type": "Image" } ], "children": [
                        { "name": "text", "active": false, "rect": {}, "components": [ { "type": "InputField", "textComponent": { "ref": "label" },
                            "onEndEdit": [ { "target": { "ref": "/UI/Phone/Apps/Messages" }, "component": "AppMessenger", "method": "OnPlayerInputExit" } ] } ],
                          "children": [ { "name": "label", "rect": {}, "components": [ )" +
               text + R"( ] } ] },
                        { "name": "response_icon", "active": false, "rect": {} } ] },
                    { "name": "choices", "active": false, "rect": {} } ] },
                  { "name": "templates", "active": false, "rect": {}, "children": [
                    { "name": "entry", "rect": {}, "components": [ { "type": "Image" }, { "type": "Button" } ], "children": [
                        { "name": "icon", "rect": {}, "children": [ { "name": "pic", "rect": {}, "components": [ { "type": "Image", "enabled": false } ] },
                            { "name": "initials_text", "rect": {}, "components": [ )" +
               text + R"( ] },
                            { "name": "frame", "rect": {}, "components": [ { "type": "Image" } ] } ] },
                        { "name": "name_text", "rect": {}, "components": [ )" +
               text + R"( ] },
                        { "name": "preview_text", "rect": {}, "components": [ )" +
               text + R"( ] } ] },
                    { "name": "contact", "rect": { "sizeDelta": [480, 80] }, "children": [
                        { "name": "bg", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [420, 0] },
                          "components": [ { "type": "Image", "color": [0.2, 0.2, 0.2, 1] } ] },
                        { "name": "icon", "rect": {}, "children": [ { "name": "initials_text", "rect": {}, "components": [ )" +
               text + R"( ] } ] },
                        { "name": "msg_text", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [410, 0] },
                          "components": [ )" +
               text + R"( ] },
                        { "name": "time_text", "rect": {}, "components": [ )" +
               text + R"( ] } ] },
                    { "name": "player", "rect": { "sizeDelta": [480, 80] }, "children": [
                        { "name": "bg", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [420, 0] },
                          "components": [ { "type": "Image" } ] },
                        { "name": "msg_text", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 1], "sizeDelta": [410, 0] },
                          "components": [ )" +
               text + R"( ] },
                        { "name": "time_text", "rect": {}, "components": [ )" +
               text + R"( ] } ] },
                    { "name": "choice", "rect": {}, "components": [ { "type": "Image" }, { "type": "Button" } ],
                      "children": [ { "name": "label", "rect": {}, "components": [ )" +
               text + R"( ] } ] } ] } ] } ] } ] })";
    }

    // Dereferences the instance without a check, so it may be used only after LoadGame.
    static AppMessenger& App() { return *AppMessenger::instance; }
    // Returns a pointer into the messenger's own list, so changes made through it reach the app.
    // It is null when no chat has that id. Fetch it again after steps that may change the list
    // instead of keeping it.
    static ChatLog* Chat(const std::string& id) {
        for (ChatLog& chat : App().activeChats) {
            if (chat.chatID == id) return &chat;
        }
        return nullptr;
    }
    // Gives 0 both for a chat that does not exist and for one without messages; use Chat where the
    // difference matters.
    static size_t MessageCount(const std::string& id) {
        const ChatLog* chat = Chat(id);
        return chat ? chat->messages.size() : 0;
    }
    // Sets only the sender and the text; the remaining fields keep their defaults. The message is
    // not added to any chat.
    static ChatMessage Message(const std::string& from, const std::string& text) {
        ChatMessage message;
        message.userID = from;
        message.msg = text;
        return message;
    }
    // The texts of the bubbles in the chat view, top to bottom.
    std::vector<std::string> Bubbles() {
        std::vector<std::string> texts;
        // The bubbles are direct children of the scroll content, and their order there is the
        // order of the result.
        platform::Transform* content =
            Find("/UI/Phone/Apps/Messages/chat_view/chat_log/scroll_area/view/content")
                ->transform();
        for (platform::Transform* bubble : content->children()) {
            // Looks at the bubble's own flag only. Bubbles that are switched off are left out, but
            // those of a hidden chat view are still read, because an inactive parent does not
            // count here.
            if (!bubble->gameObject()->activeSelf()) continue;
            // The contact and player templates both have a child "msg_text" with a Text component,
            // so one path serves for either side. A new kind of bubble needs the same child, as
            // the result is used without a null check.
            auto* text = bubble->Find("msg_text")->gameObject()->GetComponent<platform::Text>();
            texts.push_back(text->text);
        }
        return texts;
    }
    // Takes a path below chat_view, for example "user_input/response_icon".
    platform::GameObject* View(const std::string& path) {
        return Find("/UI/Phone/Apps/Messages/chat_view/" + path);
    }
    // True only if the object and its parents are active, so "choices" counts as hidden while the
    // chat view is closed, whatever its own flag says. The path must exist.
    bool Shown(const std::string& path) { return View(path)->activeInHierarchy(); }
    // The field sits on the child "text" of the input bar, not on the bar itself, and starts
    // inactive in the scene.
    platform::InputField* Field() {
        return View("user_input/text")->GetComponent<platform::InputField>();
    }
    // Runs the messenger with the chat of `id` open, once its slide has ended.
    void OpenChat(const std::string& id) {
        // The app is run before a chat is shown in it. The four frames that follow let the slide
        // finish, so tests that measure time must count them as already spent.
        PhoneOS::instance->RunApp("Messages");
        App().ShowChat(id);
        Frames(4);
    }
    void Type(const std::string& text) {
        // Puts the text straight into the field without key events. It has to be there before
        // OnPlayerTextInput is called, since the handler is given no argument.
        Field()->text = text;
        App().OnPlayerTextInput();
    }
    // Seconds of game time in frames of 0.1 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10.0f + 0.5f)); }

    // The content root in force before SetUp, restored by TearDown.
    std::filesystem::path previousRoot;
};

}  // namespace quill::testing
