/*
 * Tests how a typed message finds its canned reply. GetDialogResponse first rejects input that is
 * only white space, then lets the current puzzle claim the text, and then searches the response
 * groups from the last to the first, skipping those of other levels. A keyword matches anywhere in
 * the input, whatever its case, and the first match ends the search even if it has no reply to
 * give. Most tests load a small game on level 3, and the last one does without a game to show what
 * remains.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "../core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/MessagesAppData.h"
#include "platform/engine/Random.h"
#include "platform/services/Content.h"

namespace quill::testing {

using namespace platform;

// One visible character is enough to make an answer, whatever white space surrounds it.
TEST(KeywordMatch, WhiteSpaceAndLineBreaksAloneAreNoAnswer) {
    const std::pair<const char*, bool> cases[] = {{"", false},        {" ", false}, {"\n", false},
                                                  {" \t\r\n", false}, {"a", true},  {" a\n", true}};
    for (auto& [input, answer] : cases)
        EXPECT_EQ(MessagesAppData::IsAnswer(input), answer) << '"' << input << '"';
}

namespace {

// The order matters, as later groups are searched first. "box" occurs in three groups to show
// which one wins, " box" has a leading space on purpose, and "silent" has no replies. Blank stands
// last, so it would be the first to answer if its empty keyword, which is contained in any text,
// were allowed to match.
constexpr const char* kResponses = R"({ "playerDialogResponses": [
    { "groupName": "General", "level": -1, "responsesSet": [
        { "playerInput": ["box"], "responses": ["general box"] },
        { "playerInput": ["key"], "responses": ["a key"] },
        { "playerInput": ["schlüssel"], "responses": ["ein Schlüssel"] },
        { "playerInput": ["which"], "responses": ["one", "two", "three"] },
        { "playerInput": ["_wrngAnswr"], "responses": ["/ui_nothing"] } ] },
    { "groupName": "Level four", "level": 4, "responsesSet": [
        { "playerInput": ["box"], "responses": ["level four box"] } ] },
    { "groupName": "Level three", "level": 3, "responsesSet": [
        { "playerInput": ["crate", " box"], "responses": ["level three box"] },
        { "playerInput": ["silent"], "responses": [] },
        { "playerInput": ["answ"], "responses": ["answ reply"] } ] },
    { "groupName": "Blank", "responsesSet": [
        { "playerInput": ["", "\n"], "responses": ["swallowed"] } ] } ] })";

// Parses the text anew on each call, so tests share no data. Malformed JSON throws here and fails
// the test.
MessagesAppData Responses() {
    return nlohmann::json::parse(kResponses).get<MessagesAppData>();
}

}  // namespace

// A game on level 3 whose puzzle takes "sesame" as its answer, with the test translations.
class ResponseMatching : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = Content::Root();
        Content::SetRoot(QUILL_TEST_FIXTURES);
        // A fixed seed makes the random choice among several replies the same on each run.
        Random::InitState(7);
    }
    // Puts back the content root saved in SetUp, so that later tests don't read from the fixtures.
    void TearDown() override {
        Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    // Builds levels 0 to 3, of which only the last has puzzle answers: "sesame" and an empty one
    // that must never match.
    void LoadGame() {
        std::string levels;
        for (int i = 0; i < 4; ++i) {
            const std::string answers =
                i == 3 ? R"(, "playerResponseEvents": [ { "responseString": "sesame" },
                                                         { "responseString": "" } ])"
                       : "";
            levels += (i ? "," : "") + std::string(R"({ "name": "Level)") + std::to_string(i) +
                      R"(", "active": false, "components": [ { "type": "PuzzleManager" },
                            { "type": "Puzzle")" +
                      answers + R"( } ],
                      "children": [ { "name": "Player Start" }, { "name": "Interactions" } ] })";
        }
        Load(R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": 3 } ] },
              { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
                  "localizationFile": "translations_test.csv",
                  "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] },
              { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [ )" +
             levels + " ] } ] }");
        Frames(1);
        // Init is called on the puzzle next, so a missing one has to stop here. The check leaves
        // LoadGame only; the calling test would still go on.
        ASSERT_TRUE(PuzzleManager::currentPuzzle);
        PuzzleManager::currentPuzzle->Init();
    }
    std::filesystem::path previousRoot;
};

TEST_F(ResponseMatching, PuzzleAnswersThenLaterGroupsThenEarlierResponses) {
    LoadGame();
    const MessagesAppData data = Responses();
    struct Case {
        int level;
        const char* input;
        const char* reply;
        const char* why;
    };
    const Case cases[] = {
        {3, "Open the BOX", "level three box", "a level group after a general one overrides it"},
        {3, "box", "general box", "a keyword with a leading space needs that space"},
        {1, "Open the BOX", "general box", "a group of another level is skipped"},
        {1, "  box  ", "general box", "spaces around the input stay, the keyword is inside"},
        {4, "the box", "level four box", "the group of the current level applies"},
        {3, "monkey", "a key", "inside a longer word"},
        {3, "SCHLÜSSEL", "ein Schlüssel", "case is ignored beyond ASCII"},
        {3, "open SESAME, box", "", "the puzzle claims its answer before any group"},
        {3, "silent key", "", "a matching response without replies ends the search"},
        {1, "_wrngAnswr", "Nothing found", "the wrong-answer reply, translated"},
        {3, "_wrngAnswr", "answ reply", "a keyword it contains in a group searched earlier wins"},
        {3, "nothing like it", "", "neither an empty keyword nor an empty puzzle answer matches"},
        {3, "\n", "", "a line break alone is no answer"},
        {3, " \t ", "", "white space alone is no answer"},
        {3, "", "", "nothing typed"},
    };
    for (const Case& c : cases) {
        // Only the number changes, and the current puzzle stays that of level 3. Cases for other
        // levels therefore must not contain "sesame", or the puzzle would claim them.
        GameManager::instance->level = c.level;
        EXPECT_EQ(data.GetDialogResponse(c.input), c.reply)
            << "level " << c.level << ", \"" << c.input << "\": " << c.why;
    }
}

TEST_F(ResponseMatching, PicksAnyOfTheRepliesAndLeavesPlainTextUntranslated) {
    LoadGame();
    const MessagesAppData data = Responses();
    std::set<std::string> replies;
    // With three equally likely replies, the chance that 40 draws miss one is far below one in a
    // million. Comparing whole sets also rules out a reply from elsewhere.
    for (int i = 0; i < 40; ++i) replies.insert(data.GetDialogResponse("which one?"));
    EXPECT_EQ(replies, (std::set<std::string>{"one", "two", "three"}));
}

// With no puzzle, "sesame" is claimed by nobody, and with no game the level groups are skipped, so
// "silent" no longer ends the search and "key" is found. The two checks after Load make sure no
// earlier test left a game behind.
TEST_F(ResponseMatching, WithoutAGameOrAPuzzleOnlyGeneralGroupsAnswer) {
    Load(R"({ "name": "Empty" })");
    ASSERT_FALSE(PuzzleManager::currentPuzzle);
    ASSERT_FALSE(GameManager::instance);
    const MessagesAppData data = Responses();
    EXPECT_EQ(data.GetDialogResponse("open sesame, box"), "general box");
    EXPECT_EQ(data.GetDialogResponse("silent key"), "a key");
    EXPECT_EQ(data.GetDialogResponse("_wrngAnswr"), "/ui_nothing")
        << "no translation table: the text itself";
}

}  // namespace quill::testing
