/*
 * Plays puzzles inside a generated game of three level containers and watches what their events
 * do. Each test supplies the fields of level One's puzzle as JSON; a Listener on Target records
 * the calls it receives, and Heard returns them in order. Frames advance 0.1 s each, so delays are
 * checked just before and just after they run out.
 */
#include "CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "core/PuzzleManager.h"

namespace quill::testing {

using namespace platform;

namespace {
// A game with two levels whose puzzle events and answers are given by the test.
std::string Game(const std::string& puzzleFields, int level = 1) {
    // The fields go into level One's Puzzle after a comma, so the text must hold at least one
    // field and no trailing comma. The containers are numbered from Zero, which makes the default
    // level 1 start One.
    return R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": )" +
           std::to_string(level) +
           R"( } ] },
      { "name": "Target", "components": [ { "type": "Listener" } ] },
      { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero", "active": false, "components": [ { "type": "PuzzleManager" }, { "type": "Puzzle" } ] },
        { "name": "One", "active": false, "components": [ { "type": "PuzzleManager", "title": "First",
              "startingPoints": [ { "ref": "Interactions/A" } ] }, { "type": "Puzzle", )" +
           puzzleFields + R"( } ],
          "children": [ { "name": "Player Start" }, { "name": "Interactions", "children": [ { "name": "A", "active": false } ] } ] },
        { "name": "Two", "active": false, "components": [ { "type": "PuzzleManager", "title": "Second" }, { "type": "Puzzle" } ],
          "children": [ { "name": "Player Start" }, { "name": "Interactions" } ] } ] } ] })";
}

// One callback binding whose call shows up in Heard as "Target." plus the text. The text is pasted
// in unescaped, so it must not contain quotes.
std::string Say(const std::string& what) {
    return R"({ "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": ")" +
           what + R"(" })";
}

// Also finds levels that are inactive, as Two is in the answer test. The name must be one of the
// containers in Game, since the result of the lookup is used directly.
Puzzle* PuzzleOf(GameTest& test, const std::string& level) {
    (void)test;
    return Engine::scene()->Find("/Gameplay/Puzzles/" + level)->GetComponent<Puzzle>();
}
}  // namespace

using PuzzleFlow = GameTest;

// The second Open has no delay, so silence after 0.9 s shows it was passed over and not merely
// late. At 1.1 s the first one alone has run.
TEST_F(PuzzleFlow, OnlyTheFirstEventOfANameRunsAfterItsOwnDelay) {
    Load(Game(R"("puzzleEvents": [ { "eventName": "Open", "delay": 1, "triggerEvent": [ )" +
              Say("first") + R"( ] }, { "eventName": "Open", "delay": 0, "triggerEvent": [ )" +
              Say("second") + " ] } ]"));
    Frames(1);
    PuzzleOf(*this, "One")->TriggerEvent("Open");
    Frames(9);
    EXPECT_TRUE(Heard().empty());
    Frames(2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.first"}));
}

// "open" and the empty name match no listed event and have no effect here. "EndPuzzle" is not
// listed either, but the level responds to it and the game moves from 1 to 2 within the call.
TEST_F(PuzzleFlow, UnknownNamesBecomeNamedMessagesToTheContainer) {
    Load(Game(R"("puzzleEvents": [ { "eventName": "Open", "triggerEvent": [ )" + Say("open") +
              " ] } ]"));
    Frames(1);
    Puzzle* puzzle = PuzzleOf(*this, "One");
    puzzle->TriggerEvent("open");
    puzzle->TriggerEvent("");
    Frames(3);
    EXPECT_TRUE(Heard().empty()) << "names compare with their case";
    puzzle->TriggerEvent("EndPuzzle");
    EXPECT_EQ(GameManager::instance->level, 2);
    EXPECT_TRUE(Find("/Gameplay/Puzzles/Two")->activeSelf());
    // The static current puzzle must move along with the level.
    EXPECT_EQ(PuzzleManager::currentPuzzle.get(),
              Find("/Gameplay/Puzzles/Two")->GetComponent<PuzzleManager>());
}

// "The RED Door?" contains both "red" and "red door". CheckForPlayerResponse only reports that
// something matches; OnPlayerResponse runs the lists, which is why each answer is heard once
// although the input was tried twice.
TEST_F(PuzzleFlow, EveryMatchingAnswerRunsInListOrder) {
    Load(Game(R"("playerResponseEvents": [ { "responseString": "red", "eventOnResponse": [ )" +
              Say("red") + R"( ] }, { "responseString": "red door", "eventOnResponse": [ )" +
              Say("red door") + R"( ] }, { "responseString": "blue", "eventOnResponse": [ )" +
              Say("blue") + " ] } ]"));
    Puzzle* puzzle = PuzzleOf(*this, "One");
    EXPECT_TRUE(puzzle->CheckForPlayerResponse("The RED Door?"));
    EXPECT_FALSE(puzzle->CheckForPlayerResponse("green"));
    puzzle->OnPlayerResponse("the red door");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.red", "Target.red door"}));
    // A puzzle without answers accepts nothing.
    EXPECT_FALSE(PuzzleOf(*this, "Two")->CheckForPlayerResponse("anything"));
}

// Entering and starting are separate steps: A is visible after the first frame, while the title
// and the start event wait for LevelStart.
TEST_F(PuzzleFlow, EnteringALevelShowsItsStartingPointsAndStartingItLogsItsTitle) {
    Load(Game(R"("startPuzzleEvent": [ )" + Say("started") + " ]"));
    Frames(1);
    EXPECT_TRUE(Find("/Gameplay/Puzzles/One/Interactions/A")->activeSelf());
    GameManager::instance->LevelStart();
    EXPECT_TRUE(Logged("Starting puzzle 1: First"));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.started"}));
}

// The limits form a half-open range. With 4 as the lower limit the object is there from level 4
// on; with 4 as the upper limit it is there at 3 and already gone at 4. An upper limit of -1 means
// none.
TEST_F(PuzzleFlow, PuzzleObjectsExistOnlyInTheirLevels) {
    struct Case {
        int level;
        const char* fields;
        bool present;
    };
    const Case cases[] = {{3, R"("disabledBeforePuzzle": 4)", false},
                          {4, R"("disabledBeforePuzzle": 4)", true},
                          {4, R"("disableAfterPuzzle": 4)", false},
                          {3, R"("disableAfterPuzzle": 4)", true},
                          {2, R"("disableAfterPuzzle": -1)", true}};
    for (const Case& c : cases) {
        Load(R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": )" +
             std::to_string(c.level) +
             R"( } ] }, { "name": "Thing", "components": [ { "type": "PuzzleObject", )" + c.fields +
             " } ] }");
        Frames(1);
        EXPECT_EQ(Find("/Thing")->activeSelf(), c.present) << c.level << " " << c.fields;
    }
}

}  // namespace quill::testing
