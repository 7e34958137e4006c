/*
 * Checks two pieces of pure text logic, the clock format and the matching of typed answers,
 * without loading a scene.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Puzzle.h"

namespace quill {
namespace {

// 3725 is 1 h, 2 min and 5 s; 90000 is 25 h, which shows as 01 because the full day is dropped.
TEST(NiceTime, FormatsHoursMinutesSecondsAndDropsWholeDays) {
    const std::pair<int, std::string> cases[] = {
        {0, "00:00'00''"}, {59, "00:00'59''"}, {3725, "01:02'05''"}, {90000, "01:00'00''"}};
    for (auto& [seconds, text] : cases) EXPECT_EQ(GameManager::NiceTime(seconds), text);
}

// "ladeger" stops before the umlaut, so the match needs no case folding beyond ASCII. The blank
// answer must not match, though an empty string is found in any text.
TEST(PuzzleAnswers, MatchAnywhereIgnoringCaseAndABlankAnswerTakesNothing) {
    Puzzle puzzle;
    for (const char* answer : {"key", "ladeger", "red door", ""})
        puzzle.playerResponseEvents.push_back(PlayerResponseEvent{answer, {}});
    const std::pair<const char*, bool> cases[] = {{"Is it the KEY?", true}, {"the red door", true},
                                                  {"reddoor", false},       {"DAS LADEGERÄT", true},
                                                  {"anything", false},      {"", false}};
    for (auto& [input, taken] : cases)
        EXPECT_EQ(puzzle.CheckForPlayerResponse(input), taken) << input;
}

}  // namespace
}  // namespace quill
