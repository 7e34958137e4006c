/*
 * Loads a small JSON scene and compares what the analytics code writes to the client's file in the
 * data folder, mostly as exact lines in exact order. Rows are caused by GameManager::NextLevel()
 * or by calling AnalyticsLevelEvent() directly, and Lines() reads them back. The client starts at
 * the first frame, so a case that wants its rows at once runs Frames(1) before causing them. The
 * last case leaves the file alone and follows the time scale through the SocialSdk's shown and
 * hidden reports.
 */
#include "CoreTestSupport.h"
#include "core/AnalyticsManager.h"
#include "core/DynamicResolution.h"
#include "core/GameManager.h"
#include "phone/AppHints.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/SocialSdk.h"
#include "presentation/LocalizationManager.h"

namespace quill::testing {

using namespace platform;

namespace {

// A bare list of objects, without brackets, because Load() puts it inside an array; a case can
// append ", { ... }" to it. The level is 4 and the puzzles run to L5, so NextLevel() has one more
// level to go to.
const char* kGame =
    R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": 4 } ] },
    { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager" } ] },
    { "name": "AnalyticsManager", "components": [ { "type": "AnalyticsManager" } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "L0" }, { "name": "L1" }, { "name": "L2" }, { "name": "L3" }, { "name": "L4" },
        { "name": "L5" } ] } ] })";

class AnalyticsManagerTest : public GameTest {
protected:
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // A file that does not exist yet reads as empty text, hence as no lines.
        const std::string text = Storage::ReadAllText(AnalyticsClient::fileName).value_or("");
        std::size_t from = 0;
        // A line counts once its newline is there: "a\nb" gives just "a".
        for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            lines.push_back(text.substr(from, at - from));
        return lines;
    }
};

TEST_F(AnalyticsManagerTest, ALevelChangeSendsTheCompleteRowsThenTheStartRows) {
    Load(kGame);
    Frames(1);
    // Both progression rows must carry this 700 as their score, the Start row of the new level
    // too.
    GameManager::instance->gameTime = 700;
    LocalizationManager::instance->currentLanguage = "DE";
    GameManager::instance->NextLevel();
    const std::vector<std::string> expected = {
        R"({"event":"progression","status":"Complete","id":"Puzzle_4","score":700})",
        R"({"event":"design","id":"Puzzle_4:HintsUsed","value":0.0})",
        R"({"event":"design","id":"Puzzle_4:FPS","value":0.0})",
        R"({"event":"progression","status":"Start","id":"Puzzle_5","score":700})",
        R"({"event":"design","id":"Options:Language:DE"})"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(AnalyticsManagerTest, TheHintsRowCountsTheHintsOfTheLevelBeingLeft) {
    Load(std::string(kGame) + R"(, { "name": "Hints", "components": [ { "type": "AppHints" } ] })");
    Frames(1);
    ASSERT_NE(AppHints::instance.get(), nullptr);
    AppHints::instance->hintsUsedPuzzle = 2;
    GameManager::instance->NextLevel();
    const std::vector<std::string> lines = Lines();
    // Fatal on purpose: lines[1] below would read past the end of a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"event":"design","id":"Puzzle_4:HintsUsed","value":2.0})");
}

TEST_F(AnalyticsManagerTest, OnlyStartAndCompleteNamesSendAnything) {
    Load(kGame);
    Frames(1);
    // Names match exactly, so a small first letter or a trailing space sends nothing. Start gives
    // its progression and language rows, Complete its progression, hints and FPS rows.
    const std::pair<const char*, int> cases[] = {{"Failed", 0},    {"", 0},      {"start", 0},
                                                 {"Complete ", 0}, {"Start", 2}, {"Complete", 3}};
    for (auto& [name, rows] : cases) {
        // Rows add up in one file; without this, Complete would count 2 + 3 = 5.
        Storage::Delete(AnalyticsClient::fileName);
        AnalyticsManager::instance->AnalyticsLevelEvent(name);
        EXPECT_EQ(static_cast<int>(Lines().size()), rows) << '"' << name << '"';
    }
}

TEST_F(AnalyticsManagerTest, TheFrameRateRowReadsTheMeasurementAtAnyQuality) {
    Load(
        std::string(kGame) +
        R"(, { "name": "DynamicResolution", "components": [ { "type": "DynamicResolution", "log": false } ] })");
    Frames(1);
    GameManager::instance->options.quality = 1;
    // A decoy: the row must show the 57 set below, not this average.
    GameManager::instance->avgFps = 12;
    DynamicResolution::instance->currentAvgFps = 57;
    AnalyticsManager::instance->AnalyticsLevelEvent("Complete");
    EXPECT_EQ(Lines().back(), R"({"event":"design","id":"Puzzle_4:FPS","value":57.0})");
}

TEST_F(AnalyticsManagerTest, EventsWaitForTheClientAndEachCreationReportsAnActivation) {
    Load(kGame);
    // Sent before any frame has run, so the two Start rows must be held back and appear after the
    // first one.
    AnalyticsManager::instance->AnalyticsLevelEvent("Start");
    EXPECT_TRUE(Lines().empty()) << "the client starts at the first frame";
    Frames(1);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Recorder::Count("social"), 1);
    Load(kGame);
    Frames(1);
    EXPECT_EQ(Recorder::Count("social"), 2) << "the SDK was ready: activation at once";
}

TEST_F(AnalyticsManagerTest, TheSocialScreensPauseTheGameAndGiveBackItsTimeScale) {
    Load(kGame);
    Frames(1);
    const float scales[] = {1.0f, 0.3f, 5.0f};
    for (float scale : scales) {
        Time::SetTimeScale(scale);
        SocialSdk::ReportGameShown(false);
        EXPECT_EQ(Time::timeScale(), 0.0f);
        // A second hide arrives while the scale is already 0. It must not store that 0 as the
        // scale to give back.
        SocialSdk::ReportGameShown(false);
        SocialSdk::ReportGameShown(true);
        EXPECT_EQ(Time::timeScale(), scale);
        SocialSdk::ReportGameShown(true);
        EXPECT_EQ(Time::timeScale(), scale) << "shown again without a pause changes nothing";
    }
    // A new scene with no frame run yet: the pause has to work without waiting for one.
    Load(kGame);
    Time::SetTimeScale(0.3f);
    SocialSdk::ReportGameShown(false);
    SocialSdk::ReportGameShown(true);
    EXPECT_EQ(Time::timeScale(), 0.3f) << "the callback outlives the scene that set it";
}

}  // namespace
}  // namespace quill::testing
