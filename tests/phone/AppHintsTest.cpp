/*
 * Checks how the phone's hint app builds its text, counts used hints and deals with translations.
 * The fixture starts a level through GameManager's event, calls RequestHint and compares the whole
 * displayed string, so a later hint must be added to the earlier text and not replace it. Two
 * counters are followed: one for the current puzzle, and a total that is also stored in
 * Preferences under hintsUsed. The stored value is read when the apps load, so tests that check
 * the counters set or clear it before LoadApps.
 */
#include "PhoneAppsTestSupport.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace quill::testing {

using namespace platform;

TEST(HintKeys, LevelAndIndexWithTwoDigitsEach) {
    const std::tuple<int, int, const char*> cases[] = {{3, 0, "/h0300"},
                                                       {12, 2, "/h1202"},
                                                       {0, 0, "/h0000"},
                                                       {7, 1, "/h0701"},
                                                       {22, 10, "/h2210"}};
    for (auto& [level, index, key] : cases) EXPECT_EQ(AppHints::HintKey(level, index), key);
}

class Hints : public PhoneApps {
protected:
    std::string Shown() {
        return Find("/Canvas/Phone/Apps/Hints/hints_text")->GetComponent<Text>()->text;
    }
    void StartLevel() { GameManager::instance->onLevelStart.Invoke(); }
};

TEST_F(Hints, RequestsRevealTheLevelsHintsThenSayThereAreNoMore) {
    struct Case {
        int level;
        std::vector<std::string> shown;  // the text after each request
        int used;
    };
    const Case cases[] = {
        {7,
         {"<b>Hint 1:</b> Seven first\n",
          "<b>Hint 1:</b> Seven first\n<b>Hint 2:</b> Seven second\n",
          "<b>Hint 1:</b> Seven first\n<b>Hint 2:</b> Seven second\n<i>No more.</i>\n",
          "<b>Hint 1:</b> Seven first\n<b>Hint 2:</b> Seven second\n<i>No more.</i>\n"},
         2},
        // The marked second hint is skipped; the third keeps its own number.
        {2,
         {"<b>Hint 1:</b> Two first\n", "<b>Hint 1:</b> Two first\n<b>Hint 3:</b> Two third\n",
          "<b>Hint 1:</b> Two first\n<b>Hint 3:</b> Two third\n<i>No more.</i>\n"},
         2},
        // No hints at all: the line goes under the default text.
        {5, {"Ask for a hint.<i>No more.</i>\n", "Ask for a hint.<i>No more.</i>\n"}, 0},
        // Level 0's third and fourth keys are the fixed texts, never hints.
        {0,
         {"<b>Hint 1:</b> Zero first\n", "<b>Hint 1:</b> Zero first\n<b>Hint 2:</b> Zero second\n",
          "<b>Hint 1:</b> Zero first\n<b>Hint 2:</b> Zero second\n<b>Hint 5:</b> Zero fifth\n"},
         3}};
    for (const Case& c : cases) {
        // Each case must begin with no stored count. Otherwise level 7's two hints would still be
        // in the total when level 2 loads, and level 5 could not show that the key was never
        // written.
        Preferences::DeleteAll();
        LoadApps(c.level);
        StartLevel();
        EXPECT_EQ(Shown(), "Ask for a hint.") << "level " << c.level;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            hints().RequestHint();
            EXPECT_EQ(Shown(), c.shown[i]) << "level " << c.level << ", request " << i + 1;
        }
        EXPECT_EQ(hints().hintsUsedPuzzle, c.used) << "level " << c.level;
        EXPECT_EQ(hints().hintsUsedTotal, c.used) << "level " << c.level;
        // The default -1 tells an absent key from a stored zero: level 5 shows no hint, so nothing
        // may be written for it.
        EXPECT_EQ(Preferences::GetInt("hintsUsed", -1), c.used == 0 ? -1 : c.used)
            << "stored at each hint shown, level " << c.level;
    }
}

// With an empty marker, a plain substring search would match every hint and skip them all. Here
// the second hint is shown under its own number, and three requests leave a single log line.
TEST_F(Hints, AnEmptyMarkerMarksNothingAndSaysSoOnce) {
    LoadApps(2);
    LocalizationManager::instance->ChangeLanguage("DE");
    StartLevel();
    hints().RequestHint();
    hints().RequestHint();
    hints().RequestHint();
    EXPECT_EQ(Shown(),
              "<b>Hint 1:</b> Zwei erste\n<b>Hint 2:</b> [held] Zwei zweite\n<b>Hint 3:</b> Zwei "
              "dritte\n");
    int lines = 0;
    for (const std::string& line : Log::Lines())
        lines += line.find("/h0003 translates to nothing") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Hints, ALevelStartReturnsToTheDefaultTextAndKeepsTheTotal) {
    Preferences::SetInt("hintsUsed", 4);
    LoadApps(7);
    EXPECT_EQ(hints().hintsUsedTotal, 4);
    StartLevel();
    hints().RequestHint();
    hints().RequestHint();
    hints().RequestHint();
    // The third request ran past level 7's two hints, which gives index -1 and counts nothing, so
    // the total below is 4 + 2 = 6.
    EXPECT_EQ(hints().CurrentHintIndex(), -1);
    StartLevel();
    EXPECT_EQ(Shown(), "Ask for a hint.");
    EXPECT_EQ(hints().hintsUsedPuzzle, 0);
    EXPECT_EQ(hints().CurrentHintIndex(), 0);
    EXPECT_EQ(hints().hintsUsedTotal, 6);
    hints().RequestHint();
    EXPECT_EQ(Shown(), "<b>Hint 1:</b> Seven first\n");
}

TEST_F(Hints, AStoredCountThatIsNotAWholeNumberReadsAsNone) {
    // Neither a word nor a fraction is taken as a count: 2.5 gives 0, not a rounded 2.
    Preferences::SetString("hintsUsed", "many");
    LoadApps(7);
    EXPECT_EQ(hints().hintsUsedTotal, 0);
    Preferences::SetFloat("hintsUsed", 2.5f);
    LoadApps(7);
    EXPECT_EQ(hints().hintsUsedTotal, 0);
}

}  // namespace quill::testing
