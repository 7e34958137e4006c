#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Puzzle.h"

namespace quill {
namespace {

TEST(NiceTime, FormatsHoursMinutesSecondsAndDropsWholeDays) {
    const std::pair<int, std::string> cases[] = {
        {0, "00:00'00''"}, {59, "00:00'59''"}, {3725, "01:02'05''"}, {90000, "01:00'00''"}};
    for (auto& [seconds, text] : cases) EXPECT_EQ(GameManager::NiceTime(seconds), text);
}

TEST(PuzzleAnswers, MatchAnywhereIgnoringCase) {
    struct Case {
        const char* text;
        const char* part;
        bool contained;
    };
    const Case cases[] = {{"Is it the KEY?", "key", true},
                          {"red door", "red door", true},
                          {"reddoor", "red door", false},
                          {"anything", "", true},
                          {"", "x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Puzzle::ContainsIgnoringCase(c.text, c.part), c.contained) << c.text;
}

}  // namespace
}  // namespace quill
