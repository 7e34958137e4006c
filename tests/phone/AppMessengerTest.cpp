/*
 * Drives the phone's messenger through scripted dialogs, player answers, notifications and save
 * files, and checks both what is stored and what is drawn. A typical test loads a small game,
 * opens a chat, starts a dialog and then moves time on with Seconds or Frames, so the order of
 * those calls decides which messages have arrived. Many checks sit just before and just after a
 * due moment, worked out from the dialog's delay plus 0.05 s per character. Stored messages are
 * read through Chat and Texts, drawn ones through Bubbles and object paths.
 */
#include <nlohmann/json.hpp>

#include <algorithm>

#include "MessengerTestSupport.h"
#include "phone/MessageBubble.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"
#include "platform/ui/Image.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::testing {

using namespace platform;

namespace {

// Returns the messages as stored, so a translation key comes back as the key and typed markup
// comes back unescaped. Bubbles, by contrast, gives what the labels show.
std::vector<std::string> Texts(const ChatLog& chat) {
    std::vector<std::string> texts;
    for (const ChatMessage& message : chat.messages) texts.push_back(message.msg);
    return texts;
}

// A bubble's state shows in the colour of its background, so the tests compare that. The bubble
// passed in must have a bg child that carries an Image.
Color BackgroundOf(Transform* bubble) {
    return bubble->Find("bg")->gameObject()->GetComponent<Image>()->color;
}

}  // namespace

// Checks the fixed rules through static calls, without loading a game. The timings and texts
// expected by the later tests build on these values.
TEST(MessengerRules, TimesNamesTypingAndBubbleSizes) {
    // A stored time of "0000" yields to the second argument, while the other four-digit times here
    // are split into hours and minutes and ignore it.
    EXPECT_EQ(AppMessenger::TimeText("0000", "01:02"), "01:02");
    EXPECT_EQ(AppMessenger::TimeText("0930", "01:02"), "09:30");
    EXPECT_EQ(AppMessenger::TimeText("2215", ""), "22:15");
    EXPECT_EQ(AppMessenger::TimeText("7", ""), "7") << "too short to split";

    const User tr{"tr", "Theo Reyes", "TR", ""};
    const User doc{"doc", "The Caretaker", "C", ""};
    const User mara{"mara", "Mara", "M", ""};
    // The levels sit on both sides of each limit: tr is hidden at 2 and named at 3, doc changes
    // his name between 20 and 21.
    const std::tuple<const User*, int, const char*> names[] = {{&tr, 0, "Unknown"},
                                                               {&tr, 2, "Unknown"},
                                                               {&tr, 3, "Theo Reyes"},
                                                               {&doc, 20, "The Caretaker"},
                                                               {&doc, 21, "Dr. Elias Vantor"},
                                                               {&mara, 1, "Mara"}};
    for (auto& [user, level, name] : names)
        EXPECT_EQ(AppMessenger::DisplayName(*user, level), name) << user->userId << " " << level;
    // Initials follow the same limit for tr, but doc keeps "C" at level 21 although his shown name
    // has changed by then.
    const std::tuple<const User*, int, const char*> initials[] = {
        {&tr, 0, "?"}, {&tr, 2, "?"}, {&tr, 3, "TR"}, {&doc, 21, "C"}, {&mara, 1, "M"}};
    for (auto& [user, level, shown] : initials)
        EXPECT_EQ(AppMessenger::ShownInitials(*user, level), shown) << user->userId << " " << level;

    // Typing costs 0.05 s per character, so 20 characters give 1.0 s. The waits in the later tests
    // are derived from this rate.
    EXPECT_FLOAT_EQ(DialogEngine::TypingTime("twenty characters..."), 1.0f);
    // The tag has 17 characters. The 13 of "<sprite name=" are left out, and the 4 of "key>" give
    // 4 x 0.05 = 0.2 s.
    EXPECT_FLOAT_EQ(DialogEngine::TypingTime("<sprite name=key>"), 0.2f)
        << "the marker is free, the rest of the tag counts";
    EXPECT_FLOAT_EQ(DialogEngine::TypingTime("ü"), 0.05f) << "characters, not bytes";

    // Short texts share a height of 80 and long ones stop at 160, so 300 characters get no more
    // room than 120 do.
    const std::pair<size_t, float> heights[] = {{0, 80},   {15, 80},   {75, 100},
                                                {90, 120}, {120, 160}, {300, 160}};
    for (auto& [length, height] : heights)
        EXPECT_FLOAT_EQ(MessageBubble::Height(length), height) << length << " characters";
    // A width of 200 gives 210, ten more than the text, while 20 and 500 are held at the limits of
    // 100 and 420.
    EXPECT_FLOAT_EQ(MessageBubble::BackgroundWidth(20), 100);
    EXPECT_FLOAT_EQ(MessageBubble::BackgroundWidth(200), 210);
    EXPECT_FLOAT_EQ(MessageBubble::BackgroundWidth(500), 420);
}

// The worked timeline: a dialog started while its chat is open, answered with a choice and
// then with text the puzzle takes.
TEST_F(Messenger, ADialogRunsStepByStepAndTakesAChoiceAndATypedAnswer) {
    LoadGame();
    OpenChat("tr");
    App().LoadDialog("intro");
    EXPECT_TRUE(Logged("Start dialog: intro"));
    EXPECT_TRUE(Shown("user_typing"));
    EXPECT_EQ(MessageCount("tr"), 0u);
    // The first message is due at 2 + 20 x 0.05 = 3.0 s, so this stops just short of it and the
    // next 0.2 s goes past it.
    Seconds(2.9f);
    EXPECT_EQ(MessageCount("tr"), 0u) << "2 s of delay and 20 characters of typing";
    Seconds(0.2f);
    EXPECT_EQ(Bubbles(), std::vector<std::string>{"twenty characters..."});
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1) << "the chat is being read";
    EXPECT_FALSE(App().notification);
    EXPECT_TRUE(Shown("user_typing")) << "the next step is on its way";
    EXPECT_FALSE(Shown("user_input/text"));

    // The second line has 40 characters and takes 2.0 s, counted from the first at 3.0 s. The
    // clock now reads 4.8 s, just before the line is due at 5.0 s, and the next 0.5 s passes that
    // moment.
    Seconds(1.7f);
    EXPECT_EQ(MessageCount("tr"), 1u);
    Seconds(0.5f);
    ASSERT_EQ(MessageCount("tr"), 2u);
    EXPECT_FALSE(Shown("user_typing"));
    // The chat holds the options as the dialog gives them, key included. They are translated when
    // the choices are drawn, as the labels below show.
    EXPECT_EQ(Chat("tr")->dialogOptions, (std::vector<std::string>{"Yes", "/ui_nothing"}));
    EXPECT_TRUE(Shown("user_input/text"));
    EXPECT_TRUE(Shown("user_input/response_icon"));

    App().OnPlayerInputClick();
    EXPECT_TRUE(Shown("choices"));
    EXPECT_FALSE(Shown("user_input"));
    Frames(1);
    EXPECT_EQ(
        View("choices/0")->transform()->Find("label")->gameObject()->GetComponent<Text>()->text,
        "Yes");
    EXPECT_EQ(
        View("choices/1")->transform()->Find("label")->gameObject()->GetComponent<Text>()->text,
        "Nothing found");
    // Picking an option posts it as the player's message and clears the options within the call.
    // The drawn choice objects are checked a frame later.
    App().OnPlayerDialogSelect(1);
    EXPECT_EQ(Bubbles().back(), "Nothing found");
    EXPECT_EQ(Chat("tr")->messages.back().msg, "/ui_nothing") << "stored as the key";
    EXPECT_EQ(Chat("tr")->messages.back().userID, "player");
    EXPECT_TRUE(Chat("tr")->dialogOptions.empty());
    EXPECT_FALSE(Shown("choices"));
    EXPECT_TRUE(Shown("user_input"));
    EXPECT_FALSE(Shown("user_input/text"));
    Frames(1);
    EXPECT_FALSE(View("choices/0")) << "the choices are gone";

    // The next line, "ten chars.", needs 0.5 s of typing plus the extra 1 s, so it is due 1.5 s
    // after the choice. At 1.2 s the count is still 3, the choice included, and at 1.7 s it is 4.
    Seconds(1.2f);
    EXPECT_EQ(MessageCount("tr"), 3u) << "a choice on the way moves the next step 1 s later";
    Seconds(0.5f);
    EXPECT_EQ(MessageCount("tr"), 4u);
    // "What did you find?" has 18 characters and takes 0.9 s, so it is due 2.4 s after the choice
    // and is there at 2.9 s.
    Seconds(1.2f);
    ASSERT_EQ(MessageCount("tr"), 5u);
    // A single empty option means that the dialog waits for typed text instead of a pick.
    EXPECT_EQ(Chat("tr")->dialogOptions, std::vector<std::string>{""});
    EXPECT_TRUE(Heard().empty()) << "nothing was matched on the way";

    // The puzzle's answer is "charger". Capitals, the words around it and the exclamation mark do
    // not stop the match.
    Type("I found the CHARGER!");
    EXPECT_EQ(Heard(), std::vector<std::string>{"Target.charger"});
    EXPECT_FALSE(Shown("user_input/text")) << "the puzzle closed the input";
    EXPECT_EQ(Chat("tr")->messages.back().msg, "I found the CHARGER!");
    EXPECT_FALSE(Chat("tr")->messages.back().discard) << "an answer the puzzle took is kept";
    EXPECT_TRUE(Logged("End dialog: intro"));
    // Target.charger is heard as soon as Type returns, but the dialog's end event is looked for
    // after frames have passed.
    Frames(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.charger", "Target.answered1"}))
        << "the dialog's end event, fired at once as the chat is being read";
    // Long enough for a reply to show, since the wrong-answer test sees one within 1.1 s. The
    // sixth message is the typed answer itself.
    Seconds(1.5f);
    EXPECT_EQ(MessageCount("tr"), 6u) << "no reply to an answer the puzzle took";

    Type("charger again");
    Frames(2);
    EXPECT_EQ(std::count(Heard().begin(), Heard().end(), "Target.charger"), 1)
        << "the puzzle let go of the answers once it took one";

    // Showing the chat again draws it from the stored messages. Seven are held by now, so the
    // first two drop out of view.
    App().ShowChat("tr");
    Frames(4);
    EXPECT_EQ(Bubbles(),
              (std::vector<std::string>{"Nothing found", "ten chars.", "What did you find?",
                                        "I found the CHARGER!", "charger again"}))
        << "redrawn: the picked choice translated, the newest five";
}

// Follows the wrong-answer count through one conversation: "banana" makes it 1, "hello" leaves it
// at 1, "kiwi" makes it 2, and "plum", the third wrong answer, sets it back to 0 and brings the
// question again.
TEST_F(Messenger, WrongAnswersGetTheirReplyAndEveryThirdRepeatsTheQuestion) {
    LoadGame();
    OpenChat("mara");
    App().LoadDialog("ask");
    // "Where are you?" has 14 characters and takes 0.7 s to type, so the question is in and the
    // chat waits for an answer.
    Seconds(0.8f);
    ASSERT_EQ(Chat("mara")->dialogOptions, std::vector<std::string>{""});

    Type("banana");
    EXPECT_TRUE(Chat("mara")->messages.back().discard) << "a rejected answer is not kept";
    // The reply arrives between 0.9 and 1.1 s after the answer. The two messages at the first
    // check are the question and "banana".
    Seconds(0.9f);
    EXPECT_EQ(MessageCount("mara"), 2u);
    Seconds(0.2f);
    ASSERT_EQ(MessageCount("mara"), 3u);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "Try again.");
    EXPECT_EQ(Chat("mara")->messages.back().userID, "mara");
    EXPECT_TRUE(Chat("mara")->messages.back().discard);
    EXPECT_TRUE(Shown("user_input/text")) << "the field stays for another try";
    EXPECT_EQ(Chat("mara")->dialogOptions, std::vector<std::string>{""});

    Type("hello");
    Seconds(1.1f);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "Hi there.");
    EXPECT_EQ(App().wrongAnswerCount(), 1) << "a right answer leaves the count";
    Type("kiwi");
    Seconds(1.1f);
    EXPECT_EQ(App().wrongAnswerCount(), 2);
    // Taken before typing, so the two messages added below are "plum" and the reply to it. The
    // repeated question comes later and is checked on its own.
    const size_t before = MessageCount("mara");
    Type("plum");
    EXPECT_EQ(App().wrongAnswerCount(), 0);
    Seconds(1.1f);
    EXPECT_EQ(Texts(*Chat("mara")).back(), "Try again.");
    EXPECT_EQ(MessageCount("mara"), before + 2);
    Seconds(1.0f);
    EXPECT_EQ(Texts(*Chat("mara")).back(), "Where are you?") << "the question, 2 s after";
    EXPECT_TRUE(Chat("mara")->messages.back().discard);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Messenger, NoBlankReplyAndNoAnswerOfWhiteSpace) {
    std::string data = kMessengerData;
    const std::string reply = R"("responses": ["Try again."])";
    // The searched text must stand in the test data letter for letter. If find fails, replace is
    // given npos and throws std::out_of_range, so rewording kMessengerData stops the test here.
    data.replace(data.find(reply), reply.size(), R"("responses": ["/no_such_key"])");
    LoadGame(data);
    OpenChat("mara");
    App().LoadDialog("ask");
    Seconds(0.8f);
    Type("banana");
    // Well past the 1.1 s within which a reply normally arrives, so a blank bubble would have been
    // posted by now.
    Seconds(2.0f);
    EXPECT_EQ(Texts(*Chat("mara")), (std::vector<std::string>{"Where are you?", "banana"}))
        << "a wrong-answer reply that translates to nothing is not posted";

    for (const char* blank : {"   ", "\n", " \t\n"}) {
        Type(blank);
        EXPECT_EQ(Field()->text, "") << "the field is emptied";
    }
    Seconds(2.0f);
    EXPECT_EQ(MessageCount("mara"), 2u) << "white space is no answer and shows nothing";
    // The one wrong answer counted is "banana"; the three blank entries leave the count alone.
    EXPECT_EQ(App().wrongAnswerCount(), 1);
}

TEST_F(Messenger, TypedTextIsShownExactlyAsTypedEverywhere) {
    LoadGame();
    OpenChat("mara");
    App().SendChatMessage(Message("mara", "/ui_nothing"));
    EXPECT_EQ(Bubbles().back(), "Nothing found") << "a contact's message is content";
    App().LoadDialog("ask");
    Seconds(0.8f);
    // Starts with a translation key and carries rich-text tags, one of them unclosed, so
    // translating or interpreting a part of it would change what is drawn.
    const std::string typed = "/ui_nothing <b>bold</b> <color=red>";
    Type(typed);
    EXPECT_EQ(Chat("mara")->messages.back().msg, typed);
    EXPECT_EQ(Bubbles().back(), RichText::Escape(typed));
    EXPECT_EQ(RichText::PlainText(Bubbles().back()), typed) << "what the label draws";

    // The chat stores the raw text, so a redraw has to escape it again. This covers that route,
    // while the check above covers the bubble drawn on arrival.
    App().ShowChat("mara");
    Frames(4);
    EXPECT_EQ(RichText::PlainText(Bubbles().back()), typed) << "drawn again from the chat";
    Seconds(1.5f);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "Try again.");
    // The contact's reply came last, so the typed text is sent once more to make it the newest
    // message, the one the list previews.
    App().SendChatMessage(Message("player", typed));
    App().CloseChatView();
    auto* preview =
        Find("/UI/Phone/Apps/Messages/chat_list/chat_mara/preview_text")->GetComponent<Text>();
    EXPECT_EQ(preview->text, RichText::Escape(typed)) << "the list's preview too";
}

TEST_F(Messenger, OpeningAChatDrawsItsNewestMessagesOldestOnTop) {
    // The counts cover more messages than the view draws, fewer, and none. With ten, the newest
    // five are drawn and m6 is on top.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {10, {"m6", "m7", "m8", "m9", "m10"}}, {2, {"m1", "m2"}}, {0, {}}};
    for (const auto& [count, shown] : cases) {
        LoadGame();
        for (int i = 1; i <= count; ++i)
            App().SendChatMessage(Message("mara", "m" + std::to_string(i)));
        OpenChat("mara");
        EXPECT_EQ(Bubbles(), shown) << count << " messages";
        EXPECT_EQ(App().activeChatID(), "mara");
        // Each case needs a new game, or the messages of the case before would add to its count.
        Engine::ResetApp();
    }
}

TEST_F(Messenger, BubblesFitTheirText) {
    LoadGame();
    OpenChat("mara");
    const std::pair<size_t, float> heights[] = {{15, 80}, {75, 100}, {300, 160}};
    for (auto& [length, height] : heights) {
        RectTransform* bubble =
            App().CreateChatMessage(Message("mara", std::string(length, 'a')), false);
        EXPECT_FLOAT_EQ(bubble->sizeDelta.y, height) << length << " characters";
    }
    auto bubble = [&](size_t length) {
        return App().CreateChatMessage(Message("player", std::string(length, 'a')), false);
    };
    auto backgroundWidth = [](RectTransform* drawn) {
        return RectTransform::Of(drawn->Find("bg"))->sizeDelta.x;
    };
    // The longest text whose bubble is fitted to its measured width, as one more character brings
    // the template's 420.
    RectTransform* short39 = bubble(39);
    const float preferred =
        short39->Find("msg_text")->gameObject()->GetComponent<Text>()->preferredWidth();
    // The background is ten wider than the text but at least 100, so a preferred width above 90
    // makes sure that the next check tests the fitted width and not the minimum.
    ASSERT_GT(preferred, 90.0f);
    EXPECT_FLOAT_EQ(backgroundWidth(short39), MessageBubble::BackgroundWidth(preferred));
    EXPECT_GE(RectTransform::Of(short39->Find("msg_text"))->sizeDelta.x, preferred)
        << "the text keeps its one line inside the narrower bubble";
    EXPECT_FLOAT_EQ(backgroundWidth(bubble(40)), 420.0f) << "from 40 characters the template's";
    EXPECT_FLOAT_EQ(backgroundWidth(bubble(2)), 100.0f);
}

// A contact's message has two outcomes here. With its chat on screen it plays the tone and counts
// as seen; otherwise it raises the badge and an unread count, and the first two such messages are
// also checked for a haptic tap.
TEST_F(Messenger, NewMessagesBadgeOrSoundDependingOnWhatIsShown) {
    LoadGame();
    App().LoadDialog("note");
    Seconds(0.5f);
    ASSERT_EQ(MessageCount("mara"), 1u);
    EXPECT_TRUE(App().notification) << "the messenger is closed";
    EXPECT_EQ(Recorder::Count("haptic", "Medium"), 1);
    EXPECT_EQ(Chat("mara")->unreadMessages, 1);

    OpenChat("mara");
    EXPECT_FALSE(App().notification) << "seen";
    EXPECT_EQ(Chat("mara")->unreadMessages, 0);
    App().SendChatMessage(Message("mara", "second"));
    EXPECT_EQ(Bubbles().back(), "second");
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1);
    EXPECT_FALSE(App().notification);
    EXPECT_EQ(Chat("mara")->unreadMessages, 0);

    App().LoadDialog("ping");
    Seconds(0.4f);
    ASSERT_EQ(MessageCount("tr"), 1u);
    EXPECT_TRUE(App().notification);
    EXPECT_EQ(Chat("tr")->unreadMessages, 1);
    EXPECT_EQ(Bubbles().back(), "second") << "not the open chat";
    EXPECT_EQ(Recorder::Count("haptic", "Medium"), 2);
    PhoneOS::instance->RunApp("Messages");
    Frames(4);
    EXPECT_EQ(App().activeChatID(), "") << "another chat has news: back to the list";
    EXPECT_FALSE(Find("/UI/Phone/Apps/Messages/chat_view")->activeSelf());
    // An unread chat has a red frame in the list. Mara's messages were seen in her open chat, so
    // her frame must differ.
    auto* frame =
        Find("/UI/Phone/Apps/Messages/chat_list/chat_tr/icon/frame")->GetComponent<Image>();
    EXPECT_EQ(frame->color, Color(1, 0, 0, 1));
    auto* quiet =
        Find("/UI/Phone/Apps/Messages/chat_list/chat_mara/icon/frame")->GetComponent<Image>();
    EXPECT_NE(quiet->color, Color(1, 0, 0, 1));
    auto* initials = Find("/UI/Phone/Apps/Messages/chat_list/chat_mara/icon/initials_text")
                         ->GetComponent<Text>();
    EXPECT_EQ(initials->text, "M") << "no picture: initials";
    auto* pic = Find("/UI/Phone/Apps/Messages/chat_list/chat_tr/icon/pic")->GetComponent<Image>();
    EXPECT_EQ(pic->sprite, "sprites/tr.png");
    EXPECT_TRUE(pic->enabled());

    // Closed with a chat left open: the bubble is added there and flashes when reopened.
    OpenChat("tr");
    // Opening tr's chat first takes care of his unread message. Were it still unread, running the
    // app would go back to the list, as it did above, and not show mara's chat again.
    OpenChat("mara");
    PhoneOS::instance->CloseAllApps();
    App().SendChatMessage(Message("mara", "while away"));
    EXPECT_EQ(Bubbles().back(), "while away");
    EXPECT_TRUE(App().notification);
    EXPECT_EQ(Chat("mara")->unreadMessages, 1);
    PhoneOS::instance->RunApp("Messages");
    Frames(1);
    Transform* content = View("chat_log/scroll_area/view/content")->transform();
    EXPECT_EQ(BackgroundOf(content->GetChild(content->childCount() - 1)), Color(1, 1, 0, 1))
        << "the unread bubble starts in the unread colour";
    EXPECT_EQ(Chat("mara")->unreadMessages, 0);
    // Gives the unread colour time to pass. The newest bubble is the last child of the content, so
    // that one is read again.
    Seconds(2.2f);
    EXPECT_EQ(BackgroundOf(content->GetChild(content->childCount() - 1)),
              Color(0.2f, 0.2f, 0.2f, 1))
        << "and returns to its own";
}

TEST_F(Messenger, AnswersOnTheWayRepliesAndReplacedDialogs) {
    LoadGame();
    OpenChat("tr");
    App().LoadDialog("intro");
    // Both lines are in by 5.0 s and the choices are on offer, but the player types an answer
    // instead of picking one.
    Seconds(5.5f);
    ASSERT_EQ(MessageCount("tr"), 2u);
    Type("a charger, maybe");
    EXPECT_TRUE(Heard().empty()) << "on the way a typed answer only moves the dialog on";
    EXPECT_FALSE(Chat("tr")->messages.back().discard) << "the puzzle would take it";
    EXPECT_EQ(Chat("tr")->activeDialogIndex, 2);
    // The sum is the same as after a pick: 0.5 s of typing plus 1 s makes 1.5 s. The three
    // messages at this point include the typed answer.
    Seconds(1.3f);
    EXPECT_EQ(MessageCount("tr"), 3u);
    Seconds(0.4f);
    EXPECT_EQ(MessageCount("tr"), 4u) << "1 s more than its typing time";

    // A reply to a choice at the last step offers the choices again.
    App().CloseChatView();
    App().ShowChat("mara");
    App().LoadDialog("pick");
    Seconds(1.0f);
    ASSERT_EQ(Chat("mara")->dialogOptions, (std::vector<std::string>{"hello", "bye"}));
    App().OnPlayerInputClick();
    // Picking "hello" brings the same reply as typing it does in the ask dialog, and the options
    // come back together with the reply.
    App().OnPlayerDialogSelect(0);
    EXPECT_TRUE(Chat("mara")->dialogOptions.empty());
    EXPECT_FALSE(Shown("user_input/text"));
    Seconds(1.1f);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "Hi there.");
    EXPECT_EQ(Chat("mara")->dialogOptions, (std::vector<std::string>{"hello", "bye"}));
    EXPECT_TRUE(Shown("user_input/text"));
    App().OnPlayerDialogSelect(1);
    // Longer than the 1.1 s within which a reply arrives, so a reply to "bye" would have followed
    // it by now.
    Seconds(2.5f);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "bye") << "a choice without a reply gets none";

    // A second dialog in a chat: what the first had on its way still arrives.
    Engine::ResetApp();
    LoadGame();
    App().LoadDialog("intro");
    App().LoadDialog("ping");
    Seconds(3.2f);
    EXPECT_EQ(Texts(*Chat("tr")), (std::vector<std::string>{"Ping.", "twenty characters..."}));
    EXPECT_EQ(Chat("tr")->activeDialog.dialogID, "ping");
    EXPECT_EQ(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                            [](const std::string& line) { return line == "End dialog: ping"; }),
              2)
        << "the late message is applied to the new dialog's last step";
}

// An end event is held in dialogEvent while another chat is on screen. It fires when its own chat
// is viewed and is cleared then, so it is heard once.
TEST_F(Messenger, ADialogEndingInAnotherChatFiresItsEventWhenThatChatIsViewed) {
    LoadGame();
    OpenChat("tr");
    App().LoadDialog("note");
    Seconds(0.5f);
    ASSERT_EQ(MessageCount("mara"), 1u);
    EXPECT_EQ(Chat("mara")->dialogEvent, "Answered");
    Frames(2);
    EXPECT_TRUE(Heard().empty());
    App().CloseChatView();
    App().ShowChat("mara");
    Frames(6);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Target.answered1"});
    EXPECT_EQ(Chat("mara")->dialogEvent, "");
}

TEST_F(Messenger, NothingBreaksWithoutAChatAStepAMessageOrAPuzzle) {
    LoadGame();
    // No chat is open for any of the calls down to the player's message, so they must do nothing
    // instead of looking up a chat that does not exist.
    App().CheckDialogOptions();
    App().OnPlayerInputClick();
    App().OnPlayerDialogSelect(0);
    App().InvokeDialogEvent();
    App().TogglePlayerDialogChoices(true);
    EXPECT_FALSE(App().CheckPlayerInput("anything", true));
    Type("no chat is open");
    App().SendChatMessage(Message("player", "to nobody"));
    EXPECT_TRUE(Logged("a message of the player with no chat open is dropped"));
    EXPECT_TRUE(App().activeChats.empty());
    // An unknown dialog must not leave an empty chat behind, so the list of chats is checked
    // again.
    App().LoadDialog("no such dialog");
    EXPECT_TRUE(App().activeChats.empty());

    // This dialog creates its chat but posts nothing, which gives the list an entry to pass over
    // before it reaches the one for doc.
    App().LoadDialog("empty");
    ASSERT_NE(Chat("mara"), nullptr) << "the chat exists at once";
    App().SendChatMessage(Message("doc", "later chat"));
    PhoneOS::instance->RunApp("Messages");
    Frames(1);
    EXPECT_FALSE(Find("/UI/Phone/Apps/Messages/chat_list/chat_mara"))
        << "no messages yet: not listed";
    EXPECT_TRUE(Find("/UI/Phone/Apps/Messages/chat_list/chat_doc"))
        << "a chat after it is still listed";

    App().ShowChat("mara");
    Frames(4);
    EXPECT_TRUE(Bubbles().empty());
    App().LoadDialog("ask");
    Seconds(0.8f);
    App().OnPlayerInputClick();
    // The ask dialog waits with a single empty option, so index 3 lies outside the list and must
    // be logged, not read.
    App().OnPlayerDialogSelect(3);
    EXPECT_TRUE(Logged("no choice 3 in chat mara"));
    // With the puzzle cleared, even its own answer is judged like other text, and "charger" gets
    // the wrong-answer reply.
    PuzzleManager::currentPuzzle = {};
    Type("charger");
    Seconds(1.1f);
    EXPECT_EQ(Chat("mara")->messages.back().msg, "Try again.")
        << "without a puzzle every answer is the matcher's";
}

TEST_F(Messenger, ScriptedMessagesArePostedAsCopiesBeforeTheDialogStarts) {
    LoadGame();
    TriggerEvent e;
    e.sendChatMessage = true;
    e.chatMessageEvent = Message("tr", "Look up.");
    e.startDialog = true;
    e.dialogID = "intro";
    EventManager::instance->FireEvent(e);
    // Changed after firing but before the frame in which the event is handled. If the event were
    // kept by reference, the chat would show "changed".
    e.chatMessageEvent.msg = "changed";
    EXPECT_TRUE(App().activeChats.empty()) << "not inside the firing call";
    Frames(1);
    ASSERT_NE(Chat("tr"), nullptr);
    EXPECT_EQ(Texts(*Chat("tr")), std::vector<std::string>{"Look up."});
    EXPECT_EQ(Chat("tr")->activeDialog.dialogID, "intro");
    EXPECT_EQ(Chat("tr")->activeDialogIndex, 0) << "the first line is scheduled after it";
    // Tests the other direction: editing the stored message must not reach back into the event it
    // came from.
    Chat("tr")->messages[0].msg = "edited";
    EXPECT_EQ(e.chatMessageEvent.msg, "changed") << "the conversation holds its own record";
}

TEST_F(Messenger, SavingWritesCopiesAndLoadingRestoresTheKeptMessages) {
    LoadGame();
    OpenChat("mara");
    App().LoadDialog("ask");
    Seconds(0.8f);
    Type("banana");
    Seconds(1.2f);
    ASSERT_EQ(MessageCount("mara"), 3u);
    // Set by hand, so that the empty value after loading shows that a pending event is not carried
    // over by the save.
    Chat("mara")->dialogEvent = "Pending";
    GameManager::instance->SavePlayerData();

    EXPECT_EQ(MessageCount("mara"), 3u) << "saving leaves the conversation in play";
    // The messages in play stay unread while the file below has read set to true, so the change
    // was made on copies.
    for (const ChatMessage& message : Chat("mara")->messages) EXPECT_FALSE(message.read);
    const auto file = nlohmann::json::parse(*Storage::ReadAllText(GameManager::SavePath()));
    ASSERT_EQ(file["chats"].size(), 1u);
    // Of the three messages, "banana" and "Try again." are marked discard and left out, which
    // leaves the question.
    EXPECT_EQ(file["chats"][0]["messages"].size(), 1u) << "the answer and reply are dropped";
    EXPECT_EQ(file["chats"][0]["messages"][0]["read"], true);

    Engine::ResetApp();
    LoadGame();
    ASSERT_NE(Chat("mara"), nullptr);
    EXPECT_EQ(Texts(*Chat("mara")), std::vector<std::string>{"Where are you?"});
    EXPECT_TRUE(Chat("mara")->messages[0].read);
    EXPECT_EQ(Chat("mara")->dialogEvent, "");
    EXPECT_EQ(Chat("mara")->dialogOptions, std::vector<std::string>{""}) << "still waiting";
    OpenChat("mara");
    // A message from before the save is drawn in 0.5 grey, against the 0.2 grey a seen bubble
    // settles on in the running game.
    EXPECT_EQ(BackgroundOf(View("chat_log/scroll_area/view/content")->transform()->GetChild(0)),
              Color(0.5f, 0.5f, 0.5f, 1))
        << "a message that went through a save is drawn old";
    EXPECT_TRUE(Shown("user_input/text"));
    // The question needs 0.7 s of typing, so a second one would have arrived well within this
    // time.
    Seconds(3.0f);
    EXPECT_EQ(MessageCount("mara"), 1u) << "a waiting dialog sends nothing again";
}

TEST_F(Messenger, ADialogSavedBetweenTwoStepsGoesOnAfterLoading) {
    LoadGame();
    App().LoadDialog("intro");
    // Saving during the first delay must not disturb the running dialog, whose first line still
    // arrives at 3.0 s. The state loaded below is that of the second save, at 3.5 s.
    GameManager::instance->SavePlayerData();
    Seconds(3.5f);
    ASSERT_EQ(MessageCount("tr"), 1u);
    GameManager::instance->SavePlayerData();

    Engine::ResetApp();
    LoadGame();
    EXPECT_EQ(MessageCount("tr"), 1u);
    // The second line's 2.0 s of typing start anew on loading, and the 0.5 s that had passed
    // before the save do not count. The line is missing at 1.8 s and there at 2.2 s.
    Seconds(1.8f);
    EXPECT_EQ(MessageCount("tr"), 1u) << "the second step types for 2 s";
    Seconds(0.4f);
    ASSERT_EQ(MessageCount("tr"), 2u);
    EXPECT_EQ(Chat("tr")->messages[1].msg, "forty characters, give or take, exactly.");
    EXPECT_EQ(Chat("tr")->activeDialogIndex, 1);

    Engine::ResetApp();
    // A save at the first step without a messages entry. Delay and typing run in full, 2 + 1.0 =
    // 3.0 s, so the chat is empty at 2.7 s and has one message at 3.1 s.
    Storage::WriteAllText(GameManager::SavePath(), R"({"level":1,"chats":[{"chatID":"tr",
        "activeDialog":{"dialogID":"intro","userID":"tr","delay":2,"dialogItems":[
          {"chatMessage":{"msg":"twenty characters..."},"dialogOptions":[]}]},
        "activeDialogIndex":0}]})");
    LoadGame();
    Seconds(2.7f);
    EXPECT_EQ(MessageCount("tr"), 0u);
    Seconds(0.4f);
    EXPECT_EQ(MessageCount("tr"), 1u) << "the first step, with the dialog's delay";
}

TEST_F(Messenger, TheTextFieldMakesRoomForTheKeyboardAndGivesItBack) {
    LoadGame();
    OpenChat("mara");
    App().LoadDialog("ask");
    Seconds(0.8f);
    App().OnPlayerInputClick();
    EXPECT_TRUE(Field()->isFocused());
    EXPECT_FALSE(Shown("user_input/response_icon"));
    // Gives the view time to move up before its position is read.
    Seconds(0.4f);
    auto* view = RectTransform::Of(Find("/UI/Phone/Apps/Messages/chat_view")->transform());
    EXPECT_GT(view->anchoredPosition.y, 0.0f);
    // Leaving the field puts the view back within the call, as the position is compared without a
    // frame in between.
    Field()->DeactivateInputField();
    EXPECT_EQ(view->anchoredPosition, Vector2(0, 0));
    EXPECT_TRUE(Shown("user_input/response_icon")) << "offered again";
    EXPECT_FALSE(TouchScreenKeyboard::visible());
}

// Theo goes by "Unknown" below level 3: neither his bubbles nor the list give his initials
// away, and the list names every contact as the chat view does.
TEST_F(Messenger, AContactKeptUnknownShowsNoInitialsAndTheListShowsTheNames) {
    const std::tuple<int, const char*, const char*> cases[] = {{1, "Unknown", "?"},
                                                               {3, "Theo", "TR"}};
    for (auto& [level, name, initials] : cases) {
        Engine::ResetApp();
        std::string data = kMessengerData;
        const std::string pic = R"("pic": "sprites/tr.png")";
        // Without a picture the icon shows initials, which is the case under test here.
        data.replace(data.find(pic), pic.size(), R"("pic": "")");
        LoadGame(data, {"charger"}, level);
        App().SendChatMessage(Message("tr", "first"));
        App().SendChatMessage(Message("mara", "second"));
        PhoneOS::instance->RunApp("Messages");
        Frames(1);
        const auto text = [&](const std::string& path) {
            return Find("/UI/Phone/Apps/Messages/" + path)->GetComponent<Text>()->text;
        };
        EXPECT_EQ(text("chat_list/chat_tr/name_text"), name) << level;
        EXPECT_EQ(text("chat_list/chat_tr/icon/initials_text"), initials) << level;
        EXPECT_EQ(text("chat_list/chat_mara/name_text"), "Mara") << level;
        EXPECT_EQ(text("chat_list/chat_mara/icon/initials_text"), "M") << level;
        OpenChat("tr");
        EXPECT_EQ(text("chat_view/header/name_text"), name) << level;
        EXPECT_EQ(text("chat_view/header/icon/initials_text"), initials) << level;
        // Sent while the chat is open, so its bubble is drawn on arrival, while the one for
        // "first" was drawn on opening. Both routes must choose the same initials.
        App().SendChatMessage(Message("tr", "third"));
        EXPECT_EQ(text("chat_view/chat_log/scroll_area/view/content/#0/icon/initials_text"),
                  initials)
            << level;
        EXPECT_EQ(text("chat_view/chat_log/scroll_area/view/content/#-1/icon/initials_text"),
                  initials)
            << level;
    }
}

// The Caretaker is Dr. Elias Vantor from level 21 on: the list, the chat view's header and
// the typing line all call him by the name he gives, also when the view is brought up to date.
TEST_F(Messenger, TheCaretakerGoesByHisNameFromLevelTwentyOne) {
    const std::pair<int, const char*> cases[] = {
        {20, "The Caretaker"}, {21, "Dr. Elias Vantor"}, {22, "Dr. Elias Vantor"}};
    for (auto& [level, name] : cases) {
        Engine::ResetApp();
        std::string data = kMessengerData;
        const std::string mara = R"({ "userId": "mara")";
        // Puts the extra contact just before mara's record, with a trailing comma that keeps the
        // JSON array valid.
        data.insert(data.find(mara),
                    R"({ "userId": "doc", "userName": "The Caretaker", "initials": "C" },
             )");
        LoadGame(data);
        // Set before the list and the chat view are drawn, so both choose the name by this level.
        GameManager::instance->level = level;  // the test game has four levels
        App().SendChatMessage(Message("doc", "Good evening."));
        PhoneOS::instance->RunApp("Messages");
        Frames(1);
        const auto text = [&](const std::string& path) {
            return Find("/UI/Phone/Apps/Messages/" + path)->GetComponent<Text>()->text;
        };
        EXPECT_EQ(text("chat_list/chat_doc/name_text"), name) << level;
        OpenChat("doc");
        EXPECT_EQ(text("chat_view/header/name_text"), name) << level;
        App().UpdateChatView();
        EXPECT_EQ(text("chat_view/header/name_text"), name) << level;
        EXPECT_EQ(text("chat_view/user_typing"), std::string(name) + " is typing...") << level;
    }
}

}  // namespace quill::testing
