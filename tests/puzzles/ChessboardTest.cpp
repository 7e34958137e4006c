/*
 * Drags queens across a small chessboard in a loaded room and checks when the board counts as
 * solved. Each queen has an entry in `occupiedTiles`, which changes only when the queen is let go
 * over a tile, and success depends on these entries rather than on where the queens stand. Once
 * solved, the board takes no more input, lowers the queens with their tiles and raises its event
 * list two seconds later. The tests step frames by hand to catch the stages of that sequence.
 */
#include "PuzzleRoomSupport.h"
#include "core/PuzzleManager.h"
#include "platform/physics/Collider.h"
#include "platform/services/Recorder.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/Chessboard.h"

namespace quill::testing {

using namespace platform;

namespace {
const std::string kBoard = "/Gameplay/Puzzles/Board Room/Chessboard";
}  // namespace

class ChessboardTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("chessboard.json");
    }
    Chessboard* board() { return Find(kBoard)->GetComponent<Chessboard>(); }
    Transform* Queen(int i) { return At(kBoard + "/Chess/Queen " + std::to_string(i)); }
    Transform* Tile(const std::string& name) { return At(kBoard + "/Tiles/Tile " + name); }
    // Over the queen's head, where a finger would take it.
    Vector3 Grip(int i) { return Queen(i)->position() + Vector3(0.0f, 0.05f, 0.0f); }
    // Aimed off the tile's centre, past a queen that may stand on it already.
    void Move(int queen, const std::string& tile) {
        // Only the release point is shifted; a placed queen still ends up at the tile's centre.
        Drag(Grip(queen), Tile(tile)->position() + Vector3(0.06f, 0.0f, 0.0f));
    }
    // Shows the board's own record, which can differ from where the queen stands. at() throws for
    // an index that has no entry.
    std::string Occupied(int i) {
        const auto& entry = board()->occupiedTiles.at(i);
        return entry ? entry->gameObject()->name : "none";
    }
};

// Queen entries are counted, not tiles, and a queen keeps its tile until placed on another:
// so it can accept a board that is not the solution.
TEST_F(ChessboardTest, CountsQueenEntriesOnSolutionTilesUpToThree) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, const char*>> moves;  // tile "" drops on the border
        bool solved;
    };
    // Queen 3 is not moved and adds nothing to the count: otherwise the second case, with a4 and
    // c3 filled, would reach three. In the last case queen 0 lies on the border, yet its entry
    // still says a4, so d2 brings the third match.
    const Case cases[] = {
        {"three of four queens on the solution", {{0, "a4"}, {1, "c3"}, {2, "d2"}}, true},
        {"two on the solution", {{0, "a4"}, {1, "c3"}, {2, "b2"}}, false},
        {"two queens on one solution tile count twice", {{0, "a4"}, {1, "a4"}, {2, "d2"}}, true},
        {"a queen dropped off the tiles keeps its tile",
         {{0, "a4"}, {1, "c3"}, {0, ""}, {2, "d2"}},
         true},
    };
    for (const Case& c : cases) {
        Restart();
        for (auto& [queen, tile] : c.moves) {
            // An empty string begins with its terminating zero, so the test is false and the queen
            // goes to the border.
            if (*tile)
                Move(queen, tile);
            else
                Drag(Grip(queen), {0.5f, 0.0f, 0.5f});
        }
        EXPECT_EQ(board()->success, c.solved) << c.what;
    }
}

TEST_F(ChessboardTest, APlacedQueenStandsOnItsTileAndADroppedOneWhereItWasLetGo) {
    Move(1, "b3");
    // The release was 0.06 off centre, so matching the centre shows that the queen snaps to the
    // tile, 0.03 above it.
    EXPECT_TRUE(Near(Queen(1)->position(), Tile("b3")->position() + Vector3(0.0f, 0.03f, 0.0f)));
    EXPECT_EQ(Occupied(1), "Tile b3");
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1) << "picked up";
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 1) << "put down";
    Drag(Grip(1), {0.5f, 0.0f, 0.5f});
    EXPECT_NEAR(Queen(1)->position().x, 0.5f, 0.01f);
    EXPECT_EQ(Occupied(1), "Tile b3");
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 1) << "no tile, no sound";
    // The collider is off during a drag; left off, the queen could not be taken again.
    EXPECT_TRUE(Queen(1)->GetComponent<Collider>()->enabled());
    EXPECT_EQ(board()->dragPawn.get(), nullptr);
}

// Queen 3 carries a collider below its pivot: the probe from the pivot meets it first.
TEST_F(ChessboardTest, TheReleaseProbePassesThePiecesOwnColliders) {
    Move(3, "c2");
    // Had the probe stopped at the queen's own base, no tile would have been found and the entry
    // would still be d1.
    EXPECT_EQ(Occupied(3), "Tile c2");
    EXPECT_TRUE(Near(Queen(3)->position(), Tile("c2")->position() + Vector3(0.0f, 0.03f, 0.0f)));
    EXPECT_TRUE(
        At(kBoard + "/Chess/Queen 3/base")->gameObject()->GetComponent<Collider>()->enabled());
}

TEST_F(ChessboardTest, SolvedTheBoardSinksReportsToTheLevelAndRaisesItsListTwoSecondsLater) {
    // Worked out from the tile before the last move, because the queens and tiles begin to sink
    // once the board is solved.
    const Vector3 queen2 = Tile("d2")->position() + Vector3(0.0f, 0.03f, 0.0f);
    Move(0, "a4");
    Move(1, "c3");
    Move(2, "d2");
    ASSERT_TRUE(board()->success);
    EXPECT_FALSE(board()->enabled());
    EXPECT_EQ(Recorder::Count("haptic", "Heavy"), 1) << "PuzzleSolved on the current puzzle";
    // The queens start one after another, so halfway through queen 0 must be lower than queen 2.
    Frames(12, 0.1f);  // 1.2 s: queen 0 has sunk for 1 s, queen 2 waits until 0.4 s
    EXPECT_LT(Queen(0)->position().y, Queen(2)->position().y);
    EXPECT_TRUE(Heard().empty());
    // Brings the total to 2.1 s, just past the delay of the event list.
    Frames(9, 0.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.board solved"}));
    Frames(5, 0.1f);
    // By 2.6 s the sinking is over, and queen and tile have both gone down by 0.025.
    EXPECT_NEAR(Queen(2)->position().y, queen2.y - 0.025f, 1e-4f);
    EXPECT_NEAR(Tile("d2")->position().y, 0.002f - 0.025f, 1e-4f);
    // Tiles sink because a queen's entry names them, not because they belong to the solution:
    // empty b1 stays up while d1 goes down under queen 3.
    EXPECT_NEAR(Tile("b1")->position().y, 0.002f, 1e-6f) << "queen 3 still stands on d1";
    EXPECT_NEAR(Tile("d1")->position().y, 0.002f - 0.025f, 1e-4f);

    Drag(Grip(3), Tile("a1")->position());
    EXPECT_EQ(Occupied(3), "Tile d1") << "no input once solved";
}

TEST_F(ChessboardTest, WithoutACurrentPuzzleTheBoardStillSolvesAndRaisesItsList) {
    // Cleared before any move, so the board finds no puzzle to notify when it is solved. The heavy
    // haptic comes from that puzzle and is therefore absent, while the sinking and the event list
    // do not depend on it.
    PuzzleManager::currentPuzzle = nullptr;
    Move(0, "a4");
    Move(1, "c3");
    Move(2, "d2");
    EXPECT_TRUE(board()->success);
    EXPECT_EQ(Recorder::Count("haptic", "Heavy"), 0);
    EXPECT_TRUE(TweenManager::IsTweening(Queen(0)));
    Frames(21, 0.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.board solved"}));
}

TEST_F(ChessboardTest, TakesQueensOnlyWhileZoomedInWithTheWorldCameraOn) {
    struct Case {
        bool interaction, worldCamera, moves;
    };
    const Case cases[] = {
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        // A fresh board per case, so that a b2 entry cannot be left over from the case before.
        Restart();
        Gate(c.interaction, c.worldCamera);
        Move(0, "b2");
        EXPECT_EQ(Occupied(0) == "Tile b2", c.moves) << c.interaction << c.worldCamera;
        // Holds for every combination: after the release no queen is in hand, whether or not one
        // was taken.
        EXPECT_EQ(board()->dragPawn.get(), nullptr);
    }
}

TEST_F(ChessboardTest, AQueenHeldWhenTheGateClosesIsLetGoAndCanBeTakenAgain) {
    // The last argument keeps the pointer down, so the queen is still in hand over b3.
    Drag(Grip(0), Tile("b3")->position(), false);
    ASSERT_EQ(board()->dragPawn.get(), Queen(0));
    EXPECT_FALSE(Queen(0)->GetComponent<Collider>()->enabled());
    Gate(true, false);  // the home screen
    // The pointer stays down for this step, so it is the gate and not a release that makes the
    // board let go.
    Pointer(Tile("b3")->position(), true);
    EXPECT_EQ(board()->dragPawn.get(), nullptr);
    EXPECT_TRUE(Queen(0)->GetComponent<Collider>()->enabled());
    // Being let go by the gate is no placement: the queen was over b3 but keeps its starting tile.
    EXPECT_EQ(Occupied(0), "Tile a1");
    // Lifts the pointer while the gate is still shut, so the move below starts with a new press.
    Pointer(Tile("b3")->position(), false);
    Gate(true, true);
    Move(0, "c4");
    EXPECT_EQ(Occupied(0), "Tile c4");
}

}  // namespace quill::testing
