/*
 * Taps the four levers and checks their values, their angles, the sound and the opening of the
 * list. Each tap moves a lever on by one of eight values and turns its handle to the matching yaw;
 * the values in order, written as digits, form the combination. Pull taps a lever and waits for
 * its handle to stop, as a handle that is still turning ignores taps. Fresh can alter the puzzle
 * between loading and Zoom, which is how the faulty set-ups reach the start-up checks.
 */
#include "PuzzleTestSupport.h"
#include "core/GameManager.h"
#include "puzzles/LeversPuzzle.h"

namespace quill::testing {

using namespace platform;

class LeversTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    template <class Change>
    void Fresh(Change change) {
        Reload("levers.json");
        change(*levers());
        Zoom();
    }
    void Fresh() {
        Fresh([](LeversPuzzle&) {});
    }
    LeversPuzzle* levers() { return Find("/Levers")->GetComponent<LeversPuzzle>(); }
    std::string Unit(int index) { return "/Levers/Lever " + std::to_string(index); }
    float Yaw(int index) { return Find(Unit(index) + "/lever")->transform()->localEulerAngles().y; }
    void Pull(int index) {
        Tap(Unit(index));
        Wait(0.4f);
    }
};

TEST_F(LeversTest, TheUnitsAreTheDirectChildrenInOrder) {
    ASSERT_EQ(levers()->levers.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(levers()->levers[i]->name(), "Lever " + std::to_string(i));
}

TEST_F(LeversTest, YawTable) {
    // The yaw is 120 - 30 x value: value 0 stands at 120, value 4 at 0 and value 7 at -90.
    const float yaws[] = {120, 90, 60, 30, 0, -30, -60, -90};
    for (int value = 0; value < 8; ++value) EXPECT_EQ(levers()->LeverYaw(value), yaws[value]);
    for (int tap = 1; tap <= 8; ++tap) {
        Pull(2);
        // The eighth tap goes from 7 back to 0, and the handle returns to 120.
        const int value = tap % 8;
        ASSERT_EQ(levers()->leverValues[2], value) << "tap " << tap;
        // DeltaAngle treats 330 and -30 as the same direction, so the wrap of the measured angle
        // does not matter.
        EXPECT_NEAR(Mathf::DeltaAngle(Yaw(2), yaws[value]), 0.0f, 0.01f) << "tap " << tap;
    }
    EXPECT_EQ(Sounds("audio/lever.wav"), 8);
}

TEST_F(LeversTest, AHandleStillTurningIgnoresATap) {
    Tap(Unit(1));
    Tap(Unit(1));
    Wait(0.4f);
    EXPECT_EQ(levers()->leverValues[1], 1);
    EXPECT_EQ(Sounds("audio/lever.wav"), 1);
}

TEST_F(LeversTest, TheFirstMatchRaisesTheListAndLaterOnesDoNot) {
    Pull(0);
    EXPECT_TRUE(levers()->success);
    EXPECT_EQ(Said("opened"), 1);
    // Eight more pulls take lever 0 through a full round and back to 1, so the right combination
    // comes up a second time without raising the list again.
    for (int i = 0; i < 8; ++i) Pull(0);
    EXPECT_EQ(levers()->Combination(), "1000");
    EXPECT_EQ(Said("opened"), 1);
    EXPECT_EQ(Sounds("audio/lever.wav"), 9) << "the levers keep turning";
}

TEST_F(LeversTest, GateTable) {
    struct Case {
        bool inInteraction, cameraOn;
        int level;
        bool turned;
    };
    // The level has to be exactly 12: one below and one above both leave the lever alone, even
    // with the rest of the gate open.
    const Case cases[] = {{false, true, 12, false},
                          {true, false, 12, false},
                          {true, true, 11, false},
                          {true, true, 13, false},
                          {true, true, 12, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inInteraction << c.cameraOn << " level " << c.level);
        Fresh();
        const Vector2 unit = ScreenOf(Unit(3));
        GameManager::instance->level = c.level;
        EventManager::inInteraction = c.inInteraction;
        CameraOn(c.cameraOn);
        Tap(unit);
        Wait(0.4f);
        EXPECT_EQ(levers()->leverValues[3], c.turned ? 1 : 0);
        EXPECT_EQ(Sounds("audio/lever.wav"), c.turned ? 1 : 0);
    }
}

TEST_F(LeversTest, FewerValuesThanLeversIsLoggedAndTheLeversDoNothing) {
    Fresh([](LeversPuzzle& puzzle) { puzzle.leverValues = {0, 0}; });
    EXPECT_TRUE(
        Logged("/Levers: LeversPuzzle has 4 levers but 2 leverValues; the levers do nothing"));
    // Lever 3 has no value to change, while lever 0 has one. Both stay still, so the fault stops
    // the whole puzzle and not just the levers out of range.
    Pull(3);
    Pull(0);
    EXPECT_EQ(levers()->leverValues, (std::vector<int>{0, 0}));
    EXPECT_EQ(Sounds("audio/lever.wav"), 0);
}

TEST_F(LeversTest, ACombinationOfAnotherLengthIsLogged) {
    // The scene as loaded must not log this, or the check after the change would pass without it.
    EXPECT_FALSE(Logged("cannot open"));
    Fresh([](LeversPuzzle& puzzle) { puzzle.correctCombination = "10000"; });
    EXPECT_TRUE(
        Logged("/Levers: LeversPuzzle correctCombination \"10000\" has 5 digits for 4 "
               "leverValues; it cannot open"));
}

TEST_F(LeversTest, AUnitWithoutAHandleIsLoggedAndDoesNotTurn) {
    Reload("levers.json");
    // Renamed before Zoom, so that the child is already gone when the puzzle looks for it.
    Find(Unit(1) + "/lever")->name = "handle";
    Zoom();
    EXPECT_TRUE(Logged("/Levers: lever unit Lever 1 has no child \"lever\"; it does not turn"));
    Pull(1);
    Pull(2);
    // Only unit 1 is out of use: its value stays at 0, and the pull on unit 2 still counts.
    EXPECT_EQ(levers()->leverValues, (std::vector<int>{0, 0, 1, 0}));
}

}  // namespace quill::testing
