/*
 * Checks that analytics events end up both as JSON lines in a file and as entries in the Recorder,
 * and that events sent before Initialize() are held back until it runs. A test sends events
 * through the static client, then parses the file again with Lines() and compares. The client and
 * the Recorder keep their state between calls, so the fixture resets them around the tests.
 */
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempDataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class AnalyticsClientTest : public TempDataFolder {
protected:
    // The base fixture is set up first and torn down last, so both resets of the client happen
    // while the test's own data folder is in use.
    void SetUp() override {
        TempDataFolder::SetUp();
        AnalyticsClient::Reset();
        Recorder::Clear();
    }
    void TearDown() override {
        AnalyticsClient::Reset();
        TempDataFolder::TearDown();
    }
    // Parses the file one line at a time. A missing file counts as empty text and gives no lines;
    // a line that isn't valid JSON throws and fails the test.
    static std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::istringstream text(Storage::ReadAllText(AnalyticsClient::fileName).value_or(""));
        for (std::string line; std::getline(text, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

}  // namespace

TEST_F(AnalyticsClientTest, EventsAreAppendedAsJsonLinesAndRecordedById) {
    AnalyticsClient::Initialize();
    AnalyticsClient::ProgressionEvent(ProgressionStatus::Complete, "Puzzle_4", 700);
    AnalyticsClient::DesignEvent("Puzzle_4:HintsUsed", 2.0f);
    AnalyticsClient::DesignEvent("Puzzle_4:FPS", 0.1f);
    AnalyticsClient::ProgressionEvent(ProgressionStatus::Start, "Puzzle_5", 700);
    AnalyticsClient::DesignEvent("Options:Language:EN");
    AnalyticsClient::ProgressionEvent(ProgressionStatus::Fail, "Puzzle_5", 0);

    // The value 0.1f must be written as 0.1, not as the widened 0.10000000149. An event sent
    // without a value has no "value" key at all. Numbers compare by value, so 2 matches 2.0.
    const std::vector<nlohmann::json> expected = {
        {{"event", "progression"}, {"status", "Complete"}, {"id", "Puzzle_4"}, {"score", 700}},
        {{"event", "design"}, {"id", "Puzzle_4:HintsUsed"}, {"value", 2}},
        {{"event", "design"}, {"id", "Puzzle_4:FPS"}, {"value", 0.1}},
        {{"event", "progression"}, {"status", "Start"}, {"id", "Puzzle_5"}, {"score", 700}},
        {{"event", "design"}, {"id", "Options:Language:EN"}},
        {{"event", "progression"}, {"status", "Fail"}, {"id", "Puzzle_5"}, {"score", 0}},
    };
    EXPECT_EQ(Lines(), expected);
    // Must stop the test on a mismatch, since the loop below indexes both lists.
    ASSERT_EQ(Recorder::Entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Recorder::Entries()[i].kind, "analytics");
        EXPECT_EQ(Recorder::Entries()[i].value, expected[i]["id"]);
    }
    EXPECT_EQ(Listing(), std::vector<std::string>{"analytics.jsonl"});
}

TEST_F(AnalyticsClientTest, EventsWaitForInitialize) {
    AnalyticsClient::DesignEvent("early");
    EXPECT_FALSE(AnalyticsClient::IsInitialized());
    EXPECT_EQ(Recorder::Count("analytics"), 0);
    EXPECT_FALSE(Storage::Exists(AnalyticsClient::fileName));

    AnalyticsClient::Initialize();
    // A second call must do nothing: the held event is written once, which leaves two lines with
    // "late".
    AnalyticsClient::Initialize();
    AnalyticsClient::DesignEvent("late");
    EXPECT_TRUE(AnalyticsClient::IsInitialized());
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0]["id"], "early");
    EXPECT_EQ(Lines()[1]["id"], "late");

    Engine::ResetApp();  // a restarted game initialises again; the file keeps what was sent
    EXPECT_FALSE(AnalyticsClient::IsInitialized());
    AnalyticsClient::Initialize();
    AnalyticsClient::DesignEvent("again");
    // Two lines from before the restart plus "again"; "early" is not sent a second time.
    EXPECT_EQ(Lines().size(), 3u);
}

}  // namespace quill::platform
