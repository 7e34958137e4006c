/*
 * Checks the way of the chats into the save file and back. Writing drops discarded messages and
 * marks the others read without touching the chats in play; reading empties a waiting dialog
 * event, skips elements that are not objects and reports what it could not use. The sample chats
 * are built anew on each call, so a test can compare the ones it passed in with an untouched set.
 * The log is shared by the whole program, so the tests that read it clear it first and switch its
 * echo off and on again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "phone/ChatSave.h"
#include "phone/PlayerDialogOptions.h"
#include "platform/engine/Log.h"
#include "platform/services/JsonRecord.h"

namespace quill {
namespace {

using platform::JsonRecord;
using platform::Log;

// Leaves the read mark and the time stamp at their defaults, false and "0000", so a later change
// to either can be seen.
ChatMessage Message(const std::string& from, const std::string& text, bool discard = false) {
    ChatMessage message;
    message.userID = from;
    message.msg = text;
    message.discard = discard;
    return message;
}

// Theo's chat in the middle of a dialog, with a reply that is not to be kept, and a chat
// that never ran one.
std::vector<ChatLog> Chats() {
    ChatLog theo;
    theo.chatID = "tr";
    // The two middle messages are marked as discarded, so the first and the fourth remain and
    // become entries 0 and 1 after saving.
    theo.messages = {Message("tr", "/msg_intro_01"), Message("player", "no idea", true),
                     Message("tr", "/msg_any_wrong_01", true), Message("player", "a charger")};
    // Differs from the default "0000", so a time stamp lost on the way would be noticed.
    theo.messages[0].timeStamp = "0214";
    theo.dialogOptions = {""};
    theo.activeDialog.dialogID = "intro";
    theo.activeDialog.userID = "tr";
    theo.activeDialog.delay = 2.5f;
    theo.activeDialog.dialogItems = {{Message("", "/msg_intro_01"), {}},
                                     {Message("", "/msg_intro_04"), {""}}};
    theo.activeDialog.sendMessageOnEnd = "IntroAnswered";
    // Points at the second and last of the two steps, so the restored chat must find its current
    // step there.
    theo.activeDialogIndex = 1;
    theo.unreadMessages = 2;
    theo.dialogEvent = "IntroAnswered";
    // Its dialog keeps the default values, which must survive the round trip as well.
    ChatLog mara;
    mara.chatID = "mara";
    mara.messages = {Message("mara", "/hi")};
    return {theo, mara};
}

TEST(ChatSave, RecordsWriteTheirFieldsUnderTheirNamesInOrder) {
    // Compared as whole texts: a renamed field, another order or a changed default fails here.
    // Reading finds fields by these names, so a rename would also lose data from existing saves.
    EXPECT_EQ(JsonRecord::Write(ChatLog{}),
              R"({"chatID":"","messages":[],"dialogOptions":[],)"
              R"("activeDialog":{"dialogID":"dialog ID","userID":"user ID","delay":0.0,)"
              R"("dialogItems":[],"sendMessageOnEnd":""},)"
              R"("activeDialogIndex":0,"unreadMessages":0,"dialogEvent":""})");
    EXPECT_EQ(JsonRecord::Write(DialogItem{}),
              R"({"chatMessage":{"userID":"","msg":"","timeStamp":"0000","read":false,)"
              R"("discard":false},"dialogOptions":[]})");
    EXPECT_EQ(JsonRecord::Write(PlayerDialogOptions{"tr", {"/a", "/b"}}),
              R"({"chatID":"tr","dialogOptions":["/a","/b"]})");
}

// The same rule is checked twice, through Write, which gives JSON, and through Filtered, which
// gives ChatLog records. Both work on copies.
TEST(ChatSave, KeepsOnlyMessagesNotDiscardedMarksThemReadAndLeavesTheChatsInPlay) {
    const std::vector<ChatLog> chats = Chats();
    const std::vector<platform::OrderedJson> saved = ChatSave::Write(chats);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]["chatID"], "tr");
    EXPECT_EQ(saved[1]["chatID"], "mara");
    const auto& messages = saved[0]["messages"];
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0]["msg"], "/msg_intro_01");
    EXPECT_EQ(messages[0]["timeStamp"], "0214");
    EXPECT_EQ(messages[1]["msg"], "a charger");
    // The sample leaves these messages unread, so the mark must come from the writing.
    for (const auto& message : messages) {
        EXPECT_EQ(message["read"], true);
        EXPECT_EQ(message["discard"], false);
    }
    EXPECT_EQ(saved[0]["activeDialog"]["dialogItems"].size(), 2u);
    EXPECT_EQ(saved[0]["activeDialog"]["dialogItems"][1]["dialogOptions"],
              platform::OrderedJson({""}));
    EXPECT_EQ(saved[0]["dialogEvent"], "IntroAnswered") << "written as it is; emptied on reading";

    // A second, untouched set of the sample shows how many messages the originals had before
    // writing.
    const std::vector<ChatLog> unchanged = Chats();
    ASSERT_EQ(chats[0].messages.size(), unchanged[0].messages.size());
    for (const ChatMessage& message : chats[0].messages) EXPECT_FALSE(message.read);
    // The discarded reply is still in the chat in play; it is left out of the saved copy alone.
    EXPECT_TRUE(chats[0].messages[1].discard);

    const std::vector<ChatLog> filtered = ChatSave::Filtered(chats);
    ASSERT_EQ(filtered[0].messages.size(), 2u);
    EXPECT_TRUE(filtered[0].messages[0].read && filtered[0].messages[1].read);
    EXPECT_EQ(chats[0].messages.size(), 4u);
}

TEST(ChatSave, ComesBackThroughTheSaveFileWithEveryFieldAndNoWaitingEvent) {
    SaveData data;
    data.level = 2;
    data.chats = ChatSave::Write(Chats());
    // Goes through real text and not just JSON objects, so field order and number formats are
    // tested too.
    const std::string text = JsonRecord::Write(data);
    // The chats keep the records' field order in the file.
    EXPECT_NE(text.find(R"({"chatID":"tr","messages":[{"userID":"tr","msg":)"), std::string::npos)
        << text;
    // The closing brace right after the event shows that it is the last field. It also shows that
    // the event is still in the file, so the empty one expected below comes from reading.
    EXPECT_NE(text.find(R"("unreadMessages":2,"dialogEvent":"IntroAnswered"})"), std::string::npos);
    const auto file = JsonRecord::Read<SaveData>(text);
    // Stops here if the text could not be read, as the result is dereferenced next.
    ASSERT_TRUE(file);
    const std::vector<ChatLog> chats = ChatSave::Read(file->chats);
    ASSERT_EQ(chats.size(), 2u);
    const ChatLog& theo = chats[0];
    EXPECT_EQ(theo.chatID, "tr");
    ASSERT_EQ(theo.messages.size(), 2u);
    EXPECT_EQ(theo.messages[0].userID, "tr");
    EXPECT_EQ(theo.messages[0].timeStamp, "0214");
    EXPECT_EQ(theo.messages[1].userID, "player");
    EXPECT_EQ(theo.messages[1].msg, "a charger");
    EXPECT_TRUE(theo.messages[0].read && theo.messages[1].read);
    EXPECT_EQ(theo.dialogOptions, std::vector<std::string>{""});
    EXPECT_EQ(theo.activeDialog.dialogID, "intro");
    EXPECT_EQ(theo.activeDialog.userID, "tr");
    EXPECT_EQ(theo.activeDialog.delay, 2.5f);
    ASSERT_EQ(theo.activeDialog.dialogItems.size(), 2u);
    EXPECT_EQ(theo.activeDialog.dialogItems[1].chatMessage.msg, "/msg_intro_04");
    EXPECT_EQ(theo.activeDialog.sendMessageOnEnd, "IntroAnswered");
    EXPECT_EQ(theo.activeDialogIndex, 1);
    EXPECT_EQ(theo.unreadMessages, 2);
    EXPECT_EQ(theo.dialogEvent, "");
    // Has to come before the next line, which uses the pointer. Index 1 lies inside the two
    // restored steps.
    ASSERT_NE(theo.CurrentDialogItem(), nullptr);
    EXPECT_EQ(theo.CurrentDialogItem()->dialogOptions, std::vector<std::string>{""});
    EXPECT_EQ(theo.LastDialogIndex(), 1);

    const ChatLog& mara = chats[1];
    EXPECT_EQ(mara.chatID, "mara");
    EXPECT_EQ(mara.activeDialog.dialogID, "dialog ID") << "a chat that never ran a dialog";
    EXPECT_TRUE(mara.activeDialog.dialogItems.empty());
    // With no steps in the dialog, the default index 0 is already outside the list, so there is no
    // current step.
    EXPECT_EQ(mara.CurrentDialogItem(), nullptr);
}

TEST(ChatSave, AnElementThatIsNoConversationIsSkippedAndNamed) {
    Log::SetEcho(false);
    Log::Clear();
    // A string and an array stand between two objects. Two chats come back, but the log names
    // positions in the saved list: the bad field is reported for chats[3] although that chat ends
    // up as chats[1].
    const std::vector<platform::OrderedJson> saved = {
        "tr", platform::OrderedJson::parse(R"({ "chatID": "tr", "dialogEvent": "Go" })"),
        platform::OrderedJson::array(),
        platform::OrderedJson::parse(R"({ "chatID": "mara", "unreadMessages": "x" })")};
    const std::vector<ChatLog> chats = ChatSave::Read(saved);
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].chatID, "tr");
    EXPECT_EQ(chats[0].dialogEvent, "");
    EXPECT_EQ(chats[1].chatID, "mara");
    EXPECT_EQ(chats[1].unreadMessages, 0) << "a field of the wrong kind keeps its default";
    const std::vector<std::string> expected = {"save.dat: chats[0] is not a conversation, skipped",
                                               "save.dat: chats[2] is not a conversation, skipped"};
    std::vector<std::string> skipped;
    bool namedField = false;
    // The lines about skipped elements are compared in full and in order; for the bad field it is
    // enough that one line names it.
    for (const std::string& line : Log::Lines()) {
        if (line.find("is not a conversation") != std::string::npos) skipped.push_back(line);
        namedField |= line.find("save.dat: chats[3]: ChatLog.unreadMessages") != std::string::npos;
    }
    EXPECT_EQ(skipped, expected);
    EXPECT_TRUE(namedField);
    Log::SetEcho(true);
}

TEST(ChatSave, AnUnreadCountTheFieldCannotHoldIsOneLineAndZero) {
    Log::SetEcho(false);
    // Beside each number stands the text the log must show. The JSON library holds these values as
    // floating point, so 1e10 appears as 10000000000.0, and the 30-digit integer, too large for 64
    // bits, appears rounded with an exponent.
    const std::pair<const char*, const char*> cases[] = {
        {"1e10", "10000000000.0"},
        {"-1e10", "-10000000000.0"},
        {"123456789012345678901234567890", "1.2345678901234568e+29"},
    };
    for (auto& [number, dumped] : cases) {
        Log::Clear();
        const auto saved = platform::OrderedJson::parse(
            std::string(R"({ "chatID": "tr", "unreadMessages": )") + number + " }");
        const std::vector<ChatLog> chats = ChatSave::Read({saved});
        ASSERT_EQ(chats.size(), 1u);
        EXPECT_EQ(chats[0].chatID, "tr");
        EXPECT_EQ(chats[0].unreadMessages, 0) << number;
        // Compares the whole log, so a second line about the same field would fail too. The rest
        // of the chat is still read.
        EXPECT_EQ(
            Log::Lines(),
            std::vector<std::string>{
                std::string("save.dat: chats[0]: ChatLog.unreadMessages: number out of range: ") +
                dumped});
    }
    Log::SetEcho(true);
}

// With three steps the indexes 0 to 2 are inside; -1 and 3 give null instead of reading past the
// list.
TEST(ChatLog, TheCurrentStepIsTheOneAtTheIndexWhenTheIndexIsInside) {
    ChatLog chat;
    chat.activeDialog.dialogItems = {{}, {}, {}};
    const std::pair<int, bool> cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (auto& [index, inside] : cases) {
        chat.activeDialogIndex = index;
        EXPECT_EQ(chat.CurrentDialogItem() != nullptr, inside) << index;
        if (inside) {
            // Compares addresses: the result points into the chat's own list and is no copy, so it
            // must not be kept while that list changes.
            EXPECT_EQ(chat.CurrentDialogItem(), &chat.activeDialog.dialogItems[index]);
        }
    }
}

}  // namespace
}  // namespace quill
