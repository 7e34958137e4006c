/*
 * Drives whole conversations and compares what the engine asks of its host with what ends up in
 * its chats. The engine hands a coming message to the host with a delay; the host keeps it until a
 * test advances the clock, then gives it back through SendChatMessage, which may schedule the next
 * step. The player's side enters through SelectChoice or through a typed answer. The expected
 * times follow from a typing speed of 20 characters a second, plus the dialog's own delay before
 * its first step and one second after a choice.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "phone/ChatSave.h"
#include "phone/DialogEngine.h"
#include "platform/engine/Log.h"

// The dialog engine on its own: no scene, no phone, no puzzle. A host stands in for the
// messenger's view and for the event manager's clock.
namespace quill {
namespace {

using platform::Log;
using Calls = std::vector<std::string>;

// Mara: "ask" waits for typed text, "pick" for a choice. Theo: "intro" has a delay, a plain
// line of 20 characters, a question of 40 with two choices, a plain line of 10 and a question
// for typed text, and ends with the puzzle event "Answered"; "ping" is one line.
constexpr const char* kContent = R"({
  "users": [ { "userId": "tr", "userName": "Theo", "initials": "TR" },
             { "userId": "mara", "userName": "Mara", "initials": "M" } ],
  "playerDialogResponses": [
    { "groupName": "Everywhere", "responsesSet": [
        { "playerInput": ["hello"], "responses": ["Hi there."] },
        { "playerInput": ["_wrngAnswr"], "responses": ["Try again."] } ] } ],
  "dialogs": [
    { "dialogID": "intro", "userID": "tr", "delay": 2, "sendMessageOnEnd": "Answered",
      "dialogItems": [
        { "chatMessage": { "msg": "twenty characters..." }, "dialogOptions": [] },
        { "chatMessage": { "msg": "forty characters, give or take, exactly." }, "dialogOptions": ["Yes", "/no"] },
        { "chatMessage": { "msg": "ten chars." }, "dialogOptions": [] },
        { "chatMessage": { "msg": "What did you find?" }, "dialogOptions": [""] } ] },
    { "dialogID": "ping", "userID": "tr", "dialogItems": [
        { "chatMessage": { "msg": "Ping." }, "dialogOptions": [] } ] },
    { "dialogID": "ask", "userID": "mara", "dialogItems": [
        { "chatMessage": { "msg": "Where are you?" }, "dialogOptions": [""] } ] },
    { "dialogID": "pick", "userID": "mara", "dialogItems": [
        { "chatMessage": { "msg": "Say something." }, "dialogOptions": ["hello", "bye"] } ] } ] })";

// Leaves the other fields at their defaults, so the message starts unread and not discarded.
ChatMessage Message(const std::string& from, const std::string& text) {
    ChatMessage message;
    message.userID = from;
    message.msg = text;
    return message;
}

// Writes down what the engine asks for and delivers scheduled messages when their time comes.
class RecordingHost : public DialogHost {
public:
    // The starting state is a player looking at the open messenger; tests change these two to move
    // the player elsewhere.
    bool running = true;
    bool viewShown = true;
    // Parts of answers, not whole ones: an input is taken as soon as it contains one of them.
    std::set<std::string> puzzleTakes;
    Calls calls;
    // Set after construction, since the engine needs its host first. It must point to the engine
    // under test before Advance delivers something.
    DialogEngine* engine = nullptr;

    // The due time is a point on the host's clock, not a remaining delay, so it stays valid while
    // the clock moves.
    struct Scheduled {
        float due;
        ChatMessage message;
    };
    std::vector<Scheduled> scheduled;
    float now = 0.0f;

    // Delivers, in the order of their due times, the messages due within `seconds`.
    void Advance(float seconds) {
        const float until = now + seconds;
        // Searches again after each delivery, because the engine may have scheduled a follow-up
        // that is also due within the span. One call can therefore carry a dialog over several
        // steps.
        while (true) {
            // Of messages due at the same time, min_element returns the first, so they arrive in
            // the order they were scheduled.
            auto next = std::min_element(
                scheduled.begin(), scheduled.end(),
                [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
            // The small margin keeps a message due exactly at the end from being missed through
            // rounding of the added times.
            if (next == scheduled.end() || next->due > until + 1e-4f) break;
            // Copied and removed before the delivery: the engine may schedule another message
            // meanwhile, and the growing vector would leave the iterator invalid.
            const Scheduled due = *next;
            scheduled.erase(next);
            // The clock stops at the delivery, not at the end of the span, so a follow-up is timed
            // from the message before it. A 2 s step after a message at 3 s is due at 5 s, however
            // far the test advances.
            now = due.due;
            engine->SendChatMessage(due.message);
        }
        now = until;
    }
    // Gives the times in the order of scheduling, unsorted and counted from the host's start.
    std::vector<float> DueTimes() const {
        std::vector<float> times;
        for (const Scheduled& s : scheduled) times.push_back(s.due);
        return times;
    }
    bool Called(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    bool IsMessengerRunning() const override { return running; }
    bool IsChatViewShown() const override { return viewShown; }
    // The first word records the typed flag, so a comparison of calls also tells a typed answer
    // from another message.
    void DrawMessage(const ChatMessage& message, bool typed) override {
        calls.push_back((typed ? "typed " : "draw ") + message.userID + ": " + message.msg);
    }
    void PlayMessageSound() override { calls.push_back("sound"); }
    void Notify() override { calls.push_back("badge"); }
    void ShowTyping(bool state) override { calls.push_back(state ? "typing on" : "typing off"); }
    // Leaves no trace in the calls, so the exact sequences in the tests say nothing about it.
    void ChatsChanged() override {}
    void TogglePlayerInput(bool state) override {
        calls.push_back(state ? "input on" : "input off");
    }
    void TogglePlayerDialogChoices(bool state) override {
        calls.push_back(state ? "choices on" : "choices off");
    }
    void ScheduleMessage(const ChatMessage& message, float delay) override {
        scheduled.push_back({now + delay, message});
    }
    bool PuzzleAccepts(const std::string& input) const override {
        // With "charger" in the set, "a charger!" is accepted.
        return std::any_of(puzzleTakes.begin(), puzzleTakes.end(), [&](const std::string& take) {
            return input.find(take) != std::string::npos;
        });
    }
    void FireDialogEvent(const std::string& eventName) override {
        calls.push_back("event " + eventName);
    }
    void PlayerResponded(const std::string& input) override { calls.push_back("answer " + input); }
};

class DialogEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The content is filled after the engine was built with it. This works because the engine
        // refers to the fixture's content and does not keep a copy.
        nlohmann::json json = nlohmann::json::parse(kContent);
        from_json(json, content);
        host.engine = &engine;
    }
    void TearDown() override { Log::SetEcho(true); }

    // Looks a chat up without creating it, so a missing one gives null. The tests ask again after
    // each step instead of keeping the pointer, which a newly added chat could make stale.
    ChatLog* Chat(const std::string& id) {
        for (ChatLog& chat : engine.activeChats) {
            if (chat.chatID == id) return &chat;
        }
        return nullptr;
    }
    // A chat that does not exist gives an empty list, so a comparison fails with a readable
    // difference.
    std::vector<std::string> Texts(const std::string& id) {
        std::vector<std::string> texts;
        if (const ChatLog* chat = Chat(id)) {
            for (const ChatMessage& message : chat->messages) texts.push_back(message.msg);
        }
        return texts;
    }
    static bool Logged(const std::string& text) {
        return std::any_of(Log::Lines().begin(), Log::Lines().end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }
    // The typed-answer path of the view: shown at once, then answered.
    void Type(const std::string& text) {
        // The answer is then the last message of its chat, where the tests read from its discard
        // mark how it was judged.
        engine.PostTypedAnswer(text);
        engine.CheckPlayerInput(text, true);
    }

    MessagesAppData content;
    RecordingHost host;
    // Declared last because members are built in this order: the host and the content must exist
    // before the engine refers to them, and they outlive it.
    DialogEngine engine{host, content};
};

TEST_F(DialogEngineTest, RunsADialogStepByStepAndTakesAChoiceAndATypedAnswer) {
    engine.OpenChat("tr");
    engine.LoadDialog("intro");
    EXPECT_TRUE(Logged("Start dialog: intro"));
    EXPECT_EQ(host.DueTimes(), std::vector<float>{3.0f}) << "2 s of delay, 20 characters";
    EXPECT_TRUE(host.Called("typing on"));

    host.Advance(3.0f);
    EXPECT_EQ(Texts("tr"), std::vector<std::string>{"twenty characters..."});
    EXPECT_TRUE(host.Called("draw tr: twenty characters..."));
    EXPECT_TRUE(host.Called("sound")) << "the chat is being read";
    EXPECT_FALSE(host.Called("badge"));
    // The step starts when the first message arrives at 3 s, and its 40 characters take 2 s. The
    // dialog's delay of 2 s is not added again.
    EXPECT_EQ(host.DueTimes(), std::vector<float>{5.0f}) << "the next step types 2 s";

    // Emptied before each step that compares the whole list of calls, so that order and number
    // count for this step alone.
    host.calls.clear();
    host.Advance(2.0f);
    EXPECT_EQ(Chat("tr")->dialogOptions, (std::vector<std::string>{"Yes", "/no"}));
    EXPECT_EQ(Chat("tr")->unreadMessages, 0);
    EXPECT_EQ(host.calls, (Calls{"typing off", "draw tr: forty characters, give or take, exactly.",
                                 "sound", "input on"}));

    host.calls.clear();
    // Counted from zero, so this picks "/no".
    engine.SelectChoice(1);
    EXPECT_EQ(host.calls, (Calls{"draw player: /no", "choices off", "input off", "typing on"}))
        << "an answer on the way only moves the dialog on";
    EXPECT_EQ(Texts("tr").back(), "/no");
    EXPECT_TRUE(Chat("tr")->dialogOptions.empty());
    // The choice was made at 5 s; one second of pause and half a second for 10 characters give 6.5
    // s.
    EXPECT_EQ(host.DueTimes(), std::vector<float>{6.5f}) << "1 s later than its typing";

    // Reaches 6.5 s and delivers the plain line. The question after it has 18 characters, takes
    // 0.9 s and is due at 7.4 s, within the next second.
    host.Advance(1.5f);
    host.Advance(1.0f);
    ASSERT_EQ(Texts("tr").size(), 5u);
    EXPECT_EQ(Chat("tr")->dialogOptions, std::vector<std::string>{""});

    host.calls.clear();
    host.puzzleTakes = {"charger"};
    Type("a charger!");
    // The answer is reported before the end event fires, so a puzzle hears of the input first. The
    // event goes out at once because this chat is open.
    EXPECT_EQ(host.calls, (Calls{"typing off", "typed player: a charger!", "answer a charger!",
                                 "event Answered"}));
    EXPECT_FALSE(Chat("tr")->messages.back().discard) << "the puzzle took it";
    EXPECT_TRUE(host.scheduled.empty()) << "no reply to what the puzzle took";
    EXPECT_TRUE(Logged("End dialog: intro"));
    // Emptied once fired, so that it cannot fire a second time.
    EXPECT_EQ(Chat("tr")->dialogEvent, "");
}

// Who hears of a contact's message depends on what the player is looking at.
TEST_F(DialogEngineTest, ADeliveredMessageIsDrawnSoundedOrBadgedByWhatIsShown) {
    struct Case {
        bool running;
        bool viewShown;
        const char* open;  // "" for the chat list
        const char* from;
        Calls calls;
        int unread;
    };
    // Drawing depends on the chat being open in the shown view; sound instead of a badge also
    // needs the messenger to be running. The fourth row separates the two: the message is drawn,
    // yet it gets a badge and counts as unread because the messenger is not running.
    const Case cases[] = {
        {true, true, "mara", "mara", {"typing off", "draw mara: hi", "sound"}, 0},
        {true, true, "tr", "mara", {"typing off", "badge"}, 1},
        {true, false, "", "mara", {"typing off", "badge"}, 1},
        {false, true, "mara", "mara", {"typing off", "draw mara: hi", "badge"}, 1},
        {false, false, "", "mara", {"typing off", "badge"}, 1},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps open chats and unread counts from carrying over. The
        // host is shared, so it has to be pointed at the new engine.
        DialogEngine fresh(host, content);
        host.engine = &fresh;
        host.calls.clear();
        host.running = c.running;
        host.viewShown = c.viewShown;
        if (*c.open) fresh.OpenChat(c.open);
        fresh.LoadDialog("pick");
        host.calls.clear();
        ChatMessage message = Message(c.from, "hi");
        fresh.SendChatMessage(message);
        // The loaded dialog offers choices and may switch the input on. That is no part of this
        // table, so it is taken out before comparing.
        std::erase(host.calls, "input on");
        EXPECT_EQ(host.calls, c.calls) << c.open << " / " << c.running << c.viewShown;
        EXPECT_EQ(fresh.GetChatLog("mara")->unreadMessages, c.unread)
            << c.open << " / " << c.running << c.viewShown;
        // The dialog's own first message was never delivered and would otherwise wait in the
        // shared host during the next row.
        host.scheduled.clear();
    }
}

TEST_F(DialogEngineTest, WrongTypedAnswersGetTheirReplyAndEveryThirdRepeatsTheQuestion) {
    engine.OpenChat("mara");
    engine.LoadDialog("ask");
    // The question has 14 characters and takes 0.7 s, so it has arrived by now.
    host.Advance(1.0f);
    ASSERT_EQ(Chat("mara")->dialogOptions, std::vector<std::string>{""});
    // The number is the count after each answer. "hello" has a reply of its own and does not count
    // as wrong, so it stays at 1. "plum" is the third wrong one: the count returns to 0 and the
    // question is asked again, and "fig" starts a new round with 1.
    const std::pair<const char*, int> answers[] = {
        {"banana", 1}, {"hello", 1}, {"kiwi", 2}, {"plum", 0}, {"fig", 1}};
    for (auto& [answer, count] : answers) {
        Type(answer);
        EXPECT_EQ(engine.wrongAnswerCount(), count) << answer;
        EXPECT_TRUE(Chat("mara")->messages.back().discard) << answer << " is not kept";
        // Long enough for the reply and, after the third wrong answer, for the repeated question
        // as well.
        host.Advance(2.5f);
    }
    EXPECT_EQ(Texts("mara"),
              (std::vector<std::string>{"Where are you?", "banana", "Try again.", "hello",
                                        "Hi there.", "kiwi", "Try again.", "plum", "Try again.",
                                        "Where are you?", "fig", "Try again."}));
    EXPECT_EQ(Chat("mara")->dialogOptions, std::vector<std::string>{""}) << "the field stays";
    // A wrong answer is reported to the host too, and just once.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "answer banana"), 1);
}

TEST_F(DialogEngineTest, AnEndEventWaitsInItsChatUntilThePlayerOpensIt) {
    engine.OpenChat("mara");
    // The dialog has no end event in the content, so this first run shows that nothing is left
    // waiting in that case.
    engine.LoadDialog("ping");
    host.Advance(1.0f);
    EXPECT_EQ(Chat("tr")->dialogEvent, "");
    ASSERT_TRUE(Logged("End dialog: ping"));

    // Index 1 is "ping". The running engine sees the change because it reads the fixture's content
    // directly.
    content.dialogs[1].sendMessageOnEnd = "Pinged";
    engine.LoadDialog("ping");
    host.Advance(1.0f);
    EXPECT_EQ(Chat("tr")->dialogEvent, "Pinged");
    EXPECT_FALSE(host.Called("event Pinged")) << "another chat is open";
    // Mara's chat is open and has no event; Theo's must stay untouched.
    engine.InvokeDialogEvent();
    EXPECT_EQ(Chat("tr")->dialogEvent, "Pinged") << "only the open chat's event fires";
    engine.CloseChat();
    engine.OpenChat("tr");
    engine.InvokeDialogEvent();
    EXPECT_TRUE(host.Called("event Pinged"));
    EXPECT_EQ(Chat("tr")->dialogEvent, "");
    // Both pings arrived while another chat was open. Opening the chat in the engine does not
    // reset its count.
    EXPECT_EQ(Chat("tr")->unreadMessages, 2);
    // The open chat is left out of the question: with Theo's open his own two do not count, with
    // Mara's open they do.
    EXPECT_FALSE(engine.OtherChatHasUnread());
    engine.OpenChat("mara");
    EXPECT_TRUE(engine.OtherChatHasUnread());
}

TEST_F(DialogEngineTest, SavesTheKeptMessagesAndResumesAStepThatWasOnItsWay) {
    engine.OpenChat("tr");
    engine.LoadDialog("intro");
    // Stops with the first message delivered and the second on its way, so the save falls between
    // two steps.
    host.Advance(3.0f);
    engine.SendChatMessage(Message("player", "typed but dropped"));
    // Marked by hand, as a wrong typed answer would be, so that filtering has something to leave
    // out.
    engine.GetChatLog("tr")->messages.back().discard = true;
    engine.GetChatLog("tr")->dialogEvent = "Waiting";
    const std::vector<ChatLog> saved = engine.GetActiveChatsFiltered();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].messages.size(), 1u);
    EXPECT_TRUE(saved[0].messages[0].read);
    EXPECT_FALSE(Chat("tr")->messages[0].read) << "the chats in play are left as they are";

    // A second host with its own clock at zero, which makes the due times count from the
    // restoring.
    RecordingHost later;
    DialogEngine restored(later, content);
    later.engine = &restored;
    restored.Restore(ChatSave::Write(saved), "save.dat");
    EXPECT_EQ(restored.activeChats[0].dialogEvent, "");
    // The pending step is typed from its beginning, 40 characters in 2 s. Neither the time already
    // waited nor the dialog's first delay matters.
    EXPECT_EQ(later.DueTimes(), std::vector<float>{2.0f}) << "the second step, sent again";
    later.Advance(2.0f);
    EXPECT_EQ(restored.activeChats[0].messages.back().msg,
              "forty characters, give or take, exactly.");
    EXPECT_EQ(restored.activeChats[0].activeDialogIndex, 1);
}

TEST_F(DialogEngineTest, PlayerMessagesGoToTheOpenChatAndAreShownAsWrittenUnlessAChoice) {
    // With no chat open there is no place for the message, so it is logged and dropped.
    engine.SendChatMessage(Message("player", "to nobody"));
    EXPECT_TRUE(Logged("Messages: a message of the player with no chat open is dropped"));
    EXPECT_TRUE(engine.activeChats.empty());
    EXPECT_EQ(engine.GetChatLog("player"), nullptr) << "nothing is created for the player";
    engine.LoadDialog("no such dialog");
    EXPECT_TRUE(Logged("no dialog \"no such dialog\""));
    // Without an open chat, choosing does nothing and checking an answer returns false.
    engine.SelectChoice(0);
    EXPECT_FALSE(engine.CheckPlayerInput("anything", true));

    engine.OpenChat("mara");
    // The player has no chat of their own; the name leads to whichever chat is open.
    EXPECT_EQ(engine.GetChatLog("player"), Chat("mara"));
    engine.SelectChoice(0);
    EXPECT_TRUE(Logged("no choice 0 in chat mara"));
    // The columns are sender, text, the typed flag and the expected result. "hello" and "/no" are
    // offered as choices in the content, so they do not count as typed text, even though "/no"
    // belongs to Theo's dialog and Mara's chat is open. The typed flag overrides that, and a
    // contact's message does not count as typed.
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {"player", "hello", false, false},
        {"player", "/no", false, false},
        {"player", "/not offered", false, true},
        {"player", "hello", true, true},
        {"mara", "/anything", false, false}};
    for (auto& [from, text, typed, asTyped] : cases)
        EXPECT_EQ(engine.AsTyped(Message(from, text), typed), asTyped) << from << " " << text;
}

}  // namespace
}  // namespace quill
