/*
 * Checks the messenger content in the source tree against the level files and translations it
 * depends on. The fixture loads the messenger data and the EN and DE tables, while LevelScripts
 * reads the level files as plain JSON to learn which dialogs they start and which puzzle events
 * they define. The tests then cross-check ids, text keys, event names and reply keywords, so a
 * rename on one side alone shows up as a failure. Only the last test builds a scene, because the
 * reply lookup it makes depends on the current level.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "phone/MessagesAppData.h"
#include "platform/services/Content.h"
#include "platform/ui/Utf8.h"
#include "presentation/TranslationFile.h"

namespace quill::testing {

using namespace platform;

namespace {

// Built from the source directory given at compile time, so the tests do not depend on the working
// directory.
std::filesystem::path ContentFolder() {
    return std::filesystem::path(QUILL_SOURCE_DIR) / "content";
}

// A file that cannot be opened gives an empty string; for a level file the JSON parser then
// throws.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a level file offers the messenger: its puzzle's event names, and the dialogs that
// its scripted events and callback lists start ("intro" is started by level 1's own puzzle
// type).
struct LevelScript {
    // The names a dialog's sendMessageOnEnd may use on this level.
    std::set<std::string> events;
    std::set<std::string> dialogs;
};

// Walks the JSON to any depth, since the shape of the objects that start dialogs is not fixed.
// value() returns its default for a missing key but throws if a key holds another type, which is
// why "arg" is first fetched as plain JSON and tested for being a string. An object with
// startDialog but no dialogID adds an empty id, which is later looked up like the others.
void CollectStartedDialogs(const nlohmann::json& json, std::set<std::string>& dialogs) {
    if (json.is_object()) {
        if (json.value("startDialog", false)) dialogs.insert(json.value("dialogID", ""));
        // A puzzle event may start one through the messenger itself.
        if (json.value("method", "") == "LoadDialog" &&
            json.value("arg", nlohmann::json()).is_string())
            dialogs.insert(json.value("arg", ""));
        for (auto& [key, value] : json.items()) CollectStartedDialogs(value, dialogs);
    } else if (json.is_array()) {
        for (const auto& value : json) CollectStartedDialogs(value, dialogs);
    }
}

std::map<int, LevelScript> LevelScripts() {
    std::map<int, LevelScript> levels;
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "levels")) {
        // The level number comes from the file name: "level12.json" has the stem "level12", and
        // what follows the first five characters gives 12. Names that do not begin with "level"
        // are skipped; one that does must go on with a number, or stoi throws.
        const std::string name = entry.path().stem().string();
        if (name.rfind("level", 0) != 0) continue;
        const auto json = nlohmann::json::parse(ReadFile(entry.path()));
        LevelScript& level = levels[std::stoi(name.substr(5))];
        // Puzzle events are read only from the components of the file's first object, so a level
        // file must keep its puzzle there. The json value is const, so these lookups cannot add
        // missing keys.
        for (const auto& component : json["objects"][0]["components"]) {
            const std::string type = component.value("type", "");
            if (type != "Puzzle" && type != "Puzzle1" && type != "Puzzle9") continue;
            for (const auto& event : component.value("puzzleEvents", nlohmann::json::array()))
                level.events.insert(event.value("eventName", "Event"));
            if (type == "Puzzle1") level.dialogs.insert("intro");
        }
        // Unlike the event names, started dialogs are collected from the whole file.
        CollectStartedDialogs(json, level.dialogs);
    }
    return levels;
}

// The bundled messenger content with the bundled translations.
class MessengerContent : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = Content::Root();
        // The root must be set before LoadAsset, which finds its file below it.
        Content::SetRoot(ContentFolder());
        data = MessagesAppData::LoadAsset(MessagesAppData::assetName);
        // Both languages are listed before the load, which fills their tables from the file's
        // text.
        languages = {{"EN", {}, {}}, {"DE", {}, {}}};
        TranslationFile::Load(ReadFile(ContentFolder() / "translations.csv"), "translations.csv",
                              languages);
    }
    void TearDown() override {
        Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    // Every shown text is a key with a text in each language.
    void ExpectTranslated(const std::string& text, const std::string& where) {
        // A key is stored without its slash: "/hello" is looked up as "hello". A failed ASSERT
        // leaves only this helper, so the caller's loop goes on to its next text.
        ASSERT_TRUE(!text.empty() && text.front() == '/') << where << ": \"" << text << '"';
        for (const TranslationData& language : languages) {
            const auto row = language.translationsTable.find(text.substr(1));
            EXPECT_TRUE(row != language.translationsTable.end() && !row->second.empty())
                << where << ": " << text << " has no " << language.lang << " text";
        }
    }
    std::filesystem::path previousRoot;
    MessagesAppData data;
    std::vector<TranslationData> languages;
};

}  // namespace

TEST_F(MessengerContent, LoadsWithoutComplaintAndEveryContactIsComplete) {
    // Covers what SetUp logged while loading, so it has to come before anything else that might
    // log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
    ASSERT_FALSE(data.users.empty());
    std::set<std::string> ids;
    for (const User& user : data.users) {
        // insert() reports false for an id already present. A duplicate would otherwise go
        // unnoticed, as GetUser returns the last match.
        EXPECT_TRUE(ids.insert(user.userId).second) << "twice: " << user.userId;
        EXPECT_FALSE(user.userId.empty() || user.userName.empty() || user.initials.empty() ||
                     user.pic.empty())
            << user.userId;
        EXPECT_NE(user.userId, "player") << "the player's own sender id";
    }
}

TEST_F(MessengerContent, EveryTextIsAKeyWithBothLanguages) {
    for (const Dialog& dialog : data.dialogs) {
        for (size_t i = 0; i < dialog.dialogItems.size(); ++i) {
            const DialogItem& step = dialog.dialogItems[i];
            const std::string where = dialog.dialogID + " step " + std::to_string(i);
            ExpectTranslated(step.chatMessage.msg, where);
            // A lone empty string marks a typed answer and has no text to translate.
            if (step.dialogOptions == std::vector<std::string>{""}) continue;
            for (const std::string& option : step.dialogOptions) ExpectTranslated(option, where);
        }
    }
    for (const PlayerDialogResponseGroup& group : data.playerDialogResponses) {
        for (const PlayerDialogResponse& response : group.responsesSet) {
            EXPECT_FALSE(response.responses.empty()) << group.groupName;
            for (const std::string& reply : response.responses)
                ExpectTranslated(reply, group.groupName);
        }
    }
}

TEST_F(MessengerContent, EveryDialogIsStartedOnOneLevelAndEndsWithAnEventOfThatLevel) {
    const auto levels = LevelScripts();
    ASSERT_NE(data.GetDialog("intro"), nullptr);
    std::set<std::string> contacts;
    for (const User& user : data.users) contacts.insert(user.userId);
    for (const Dialog& dialog : data.dialogs) {
        EXPECT_TRUE(contacts.contains(dialog.userID)) << dialog.dialogID;
        EXPECT_FALSE(dialog.dialogItems.empty()) << dialog.dialogID;
        // Collects level numbers, so a dialog started twice within one level still counts once.
        std::vector<int> startedOn;
        for (const auto& [level, script] : levels)
            if (script.dialogs.contains(dialog.dialogID)) startedOn.push_back(level);
        // Being fatal, this also protects startedOn[0] below; the test stops at the first dialog
        // that fails it.
        ASSERT_EQ(startedOn.size(), 1u) << dialog.dialogID;
        EXPECT_TRUE(levels.at(startedOn[0]).events.contains(dialog.sendMessageOnEnd))
            << dialog.dialogID << " ends with " << dialog.sendMessageOnEnd << ", which level "
            << startedOn[0] << " does not define";
    }
    // The opposite direction: an id that a level starts must exist in the messenger data.
    for (const auto& [level, script] : levels) {
        for (const std::string& id : script.dialogs)
            EXPECT_NE(data.GetDialog(id), nullptr) << "level " << level << " starts " << id;
    }
}

TEST_F(MessengerContent, KeywordsNameChoicesAndLeaveTheWrongAnswerToItsOwnReply) {
    // Gathered from the whole data before any keyword is checked, because a reply group is not
    // tied to one dialog.
    std::set<std::string> choices;
    for (const Dialog& dialog : data.dialogs) {
        for (const DialogItem& step : dialog.dialogItems) {
            const auto& options = step.dialogOptions;
            // The empty string is accepted only as the sole option: [""] passes, while ["",
            // "/yes"] fails.
            const bool freeText = options == std::vector<std::string>{""};
            for (const std::string& option : options) {
                EXPECT_TRUE(freeText || !option.empty())
                    << dialog.dialogID << ": an empty choice among others";
                if (!option.empty()) choices.insert(option);
            }
        }
    }
    const auto levels = LevelScripts();
    for (const PlayerDialogResponseGroup& group : data.playerDialogResponses) {
        // -1, the value a group has when its level is left out, passes without a matching level
        // file.
        EXPECT_TRUE(group.level == -1 || levels.contains(group.level)) << group.groupName;
        for (const PlayerDialogResponse& response : group.responsesSet) {
            for (const std::string& keyword : response.playerInput) {
                EXPECT_FALSE(keyword.empty()) << group.groupName;
                if (keyword == "_wrngAnswr") continue;
                // Looks for the keyword inside "_wrngAnswr" without regard to case. A short
                // keyword such as "answ" is part of it and would claim the reply meant for wrong
                // answers.
                EXPECT_FALSE(Utf8::ContainsIgnoringCase("_wrngAnswr", keyword))
                    << group.groupName << ": " << keyword << " takes the wrong-answer reply";
                // A keyword with a slash is a translation key and must equal an offered choice
                // exactly; other keywords are taken as typed text and have no such tie.
                if (keyword.front() == '/') {
                    EXPECT_TRUE(choices.contains(keyword)) << keyword << " is no choice";
                }
            }
        }
    }
}

TEST_F(MessengerContent, EveryLevelWithADialogHasAWrongAnswerReply) {
    Load(R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": 1 } ] },
          { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
              "localizationFile": "translations.csv",
              "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] })");
    Frames(1);
    ASSERT_TRUE(GameManager::instance);
    for (const auto& [level, script] : LevelScripts()) {
        if (script.dialogs.empty()) continue;
        // GetDialogResponse takes no level argument, so the manager's level has to be set before
        // each query.
        GameManager::instance->level = level;
        EXPECT_NE(data.GetDialogResponse("_wrngAnswr"), "") << "level " << level;
    }
}

}  // namespace quill::testing
