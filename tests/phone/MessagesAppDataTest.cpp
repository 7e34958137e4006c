/*
 * Checks how messenger data is read from JSON and looked up afterwards. The fixture points the
 * content root at a temporary folder, the tests write small JSON files there, and the loaded
 * records are compared with the input along with the lines left in the log. Bad input is expected
 * to give a log line and empty or default values, not an exception. The last test builds its data
 * in memory and needs neither files nor the fixture.
 */
#include <nlohmann/json.hpp>

#include <fstream>

#include "../core/CoreTestSupport.h"
#include "phone/MessagesAppData.h"
#include "platform/services/Content.h"

namespace quill::testing {

using namespace platform;

// A content folder of the test's own, inside its temporary data folder.
class MessagesAsset : public GameTest {
protected:
    // The content root is static state shared by the whole test program, so the old value is saved
    // before it is replaced and TearDown puts it back.
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = Content::Root();
        std::filesystem::create_directories(folder / "content");
        Content::SetRoot(folder / "content");
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a following load reads it. Writing the same name twice replaces the earlier file.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / "content" / name) << text;
    }
    // Counts lines, not occurrences: a line that holds the text twice still adds one.
    static size_t LinesNaming(const std::string& text) {
        size_t count = 0;
        for (auto& line : Log::Lines()) count += line.find(text) != std::string::npos;
        return count;
    }
    std::filesystem::path previousRoot;
};

TEST_F(MessagesAsset, LoadsByItsNameFromTheMessengerFile) {
    // groupName, level and timeStamp are left out on purpose of the checks below, which expect
    // "Group", -1 and "0000" in their place.
    Write("messenger.json", R"({
        "users": [ { "userId": "tr", "userName": "Theo", "initials": "TR", "pic": "sprites/tr.png" } ],
        "playerDialogResponses": [ { "responsesSet": [ { "playerInput": ["box"], "responses": ["ok"] } ] } ],
        "dialogs": [ { "dialogID": "intro", "userID": "tr", "delay": 1.5, "sendMessageOnEnd": "Go",
            "dialogItems": [ { "chatMessage": { "msg": "/hello" }, "dialogOptions": [""] } ] } ] })");
    const MessagesAppData data = MessagesAppData::LoadAsset("MessagesAppData");
    EXPECT_EQ(data.path, "messenger.json");
    ASSERT_EQ(data.users.size(), 1u);
    EXPECT_EQ(data.users[0].pic, "sprites/tr.png");
    ASSERT_EQ(data.playerDialogResponses.size(), 1u);
    EXPECT_EQ(data.playerDialogResponses[0].groupName, "Group");
    EXPECT_EQ(data.playerDialogResponses[0].level, -1);
    ASSERT_EQ(data.dialogs.size(), 1u);
    const Dialog& dialog = data.dialogs[0];
    EXPECT_EQ(dialog.delay, 1.5f);
    EXPECT_EQ(dialog.sendMessageOnEnd, "Go");
    ASSERT_EQ(dialog.dialogItems.size(), 1u);
    EXPECT_EQ(dialog.dialogItems[0].chatMessage.msg, "/hello");
    EXPECT_EQ(dialog.dialogItems[0].chatMessage.timeStamp, "0000");
    // One empty string must survive as a list of one; it is different from an empty list, which
    // offers nothing.
    EXPECT_EQ(dialog.dialogItems[0].dialogOptions, std::vector<std::string>{""});
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
}

TEST_F(MessagesAsset, AMissingOrMalformedFileIsOneLineAndAnEmptyAsset) {
    Write("broken.json", R"({ "users": [ )");
    Write("list.json", R"([ 1, 2 ])");
    // 1e400 is beyond the range of a double (about 1.8e308), so the parser rejects the number and
    // the whole file with it.
    Write("huge.json", R"({ "dialogs": [ { "delay": 1e400 } ] })");
    // The expected texts are matched as parts of a line. The one for broken.json stops after the
    // line number, leaving the rest of the parser's position open.
    const std::pair<const char*, const char*> cases[] = {
        {"absent.json", "MessagesAppData: cannot read absent.json"},
        {"broken.json", "MessagesAppData: broken.json is not valid JSON (line 1"},
        {"huge.json",
         "MessagesAppData: huge.json is not valid JSON (number overflow parsing '1e400')"},
        {"list.json", "MessagesAppData: list.json holds no object"},
    };
    for (auto& [file, line] : cases) {
        // Clearing per case makes the count of one below belong to this file alone.
        Log::Clear();
        const MessagesAppData data = MessagesAppData::Load(file);
        EXPECT_TRUE(data.users.empty() && data.dialogs.empty() &&
                    data.playerDialogResponses.empty());
        EXPECT_EQ(Log::Lines().size(), 1u) << file;
        EXPECT_EQ(LinesNaming(line), 1u) << file;
    }
    Log::Clear();
    EXPECT_TRUE(MessagesAppData::LoadAsset("Other").IsEmpty());
    EXPECT_TRUE(Logged("MessagesAppData: no content asset is named Other"));
}

TEST_F(MessagesAsset, AFieldOfTheWrongKindIsLoggedWithTheFileAndTheRestIsKept) {
    // "users" is a string where a list belongs, and the dialog has no userID, so the test sees
    // both a dropped field and the default "user ID".
    Write("odd.json", R"({ "users": "nobody", "dialogs": [ { "dialogID": "a" } ] })");
    const MessagesAppData data = MessagesAppData::Load("odd.json");
    EXPECT_TRUE(data.users.empty());
    ASSERT_EQ(data.dialogs.size(), 1u);
    EXPECT_EQ(data.dialogs[0].userID, "user ID");
    EXPECT_EQ(LinesNaming("odd.json"), 1u);
    EXPECT_TRUE(Logged("MessagesAppData.users"));
}

TEST_F(MessagesAsset, SceneDataNamesTheFileOrHoldsTheRecordsInline) {
    Write("chat.json", R"({ "users": [ { "userId": "mara" } ] })");
    // A JSON string is taken as a file name, and writing the data back gives that name again, not
    // the users read from the file.
    const auto named = nlohmann::json("chat.json").get<MessagesAppData>();
    ASSERT_EQ(named.users.size(), 1u);
    EXPECT_EQ(nlohmann::json(named), nlohmann::json("chat.json"));
    const auto inline_ =
        nlohmann::json::parse(R"({ "users": [ { "userId": "doc" } ] })").get<MessagesAppData>();
    ASSERT_EQ(inline_.users.size(), 1u);
    // Data that came inline has no file to name, so it is written back as records.
    EXPECT_EQ(nlohmann::json(inline_)["users"][0]["userId"], "doc");
    EXPECT_FALSE(inline_.IsEmpty());
    EXPECT_TRUE(nlohmann::json(nullptr).get<MessagesAppData>().IsEmpty());
}

TEST(MessagesLookups, UsersByLastMatchDialogsByFirstExactMatch) {
    MessagesAppData data;
    // Two users share the id "tr"; the later one, "Second", must win. Dialogs go the other way: of
    // two named "intro", the first is found.
    data.users = {{"tr", "First", "F", ""}, {"mara", "Mara", "M", ""}, {"tr", "Second", "S", "p"}};
    Dialog a;
    a.dialogID = "intro";
    a.userID = "tr";
    Dialog b = a;
    b.userID = "mara";
    data.dialogs = {a, b};
    EXPECT_EQ(data.GetUser("tr").userName, "Second");
    const User unknown = data.GetUser("nobody");
    EXPECT_TRUE(unknown.userId.empty() && unknown.userName.empty() && unknown.initials.empty() &&
                unknown.pic.empty());
    ASSERT_NE(data.GetDialog("intro"), nullptr);
    EXPECT_EQ(data.GetDialog("intro")->userID, "tr");
    // Neither a different case nor a trailing space is forgiven in a dialog id.
    EXPECT_EQ(data.GetDialog("Intro"), nullptr);
    EXPECT_EQ(data.GetDialog("intro "), nullptr);
    EXPECT_EQ(MessagesAppData{}.GetDialog("intro"), nullptr);
}

}  // namespace quill::testing
