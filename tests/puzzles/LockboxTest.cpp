/*
 * Turns the dials of the lockbox by tapping them and checks their values, their roll angles, the
 * sound and when the list is raised. A tap moves the value on at once, while the cylinder needs a
 * moment to follow; the combination is tested when that turn ends. Turn taps and waits for this,
 * and a bare Tap is used where the time in between matters. Fresh lets a test change the number of
 * positions, the values or the combination before the box starts, and such changes are then
 * checked or logged at start-up.
 */
#include "PuzzleTestSupport.h"
#include "puzzles/Lockbox.h"

namespace quill::testing {

using namespace platform;

class LockboxTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    // `change` runs on the loaded box before it starts.
    template <class Change>
    void Fresh(Change change) {
        Reload("lockbox.json");
        change(*lockbox());
        Zoom();
    }
    void Fresh() {
        Fresh([](Lockbox&) {});
    }
    Lockbox* lockbox() { return Find("/Lockbox")->GetComponent<Lockbox>(); }
    std::string Dial(int index) { return "/Lockbox/Dial " + std::to_string(index); }
    float Roll(int index) { return Find(Dial(index))->transform()->localEulerAngles().z; }
    void Turn(int index) {
        Tap(Dial(index));
        Wait(0.25f);
    }
};

TEST(LockboxStep, IsWholeDegrees) {
    EXPECT_EQ(Lockbox::Step(10), 36);
    // 360 / 7 is cut down to 51. Zero positions give a step of 0, so the division by zero does not
    // happen.
    EXPECT_EQ(Lockbox::Step(7), 51);
    EXPECT_EQ(Lockbox::Step(0), 0);
    EXPECT_EQ(Lockbox::NextValue(9, 10), 0);
    EXPECT_EQ(Lockbox::NextValue(6, 7), 0);
    EXPECT_EQ(Lockbox::NextValue(3, 7), 4);
}

TEST_F(LockboxTest, TheCylindersStartOnTheirValues) {
    // The values at load are 0, 4, 1 and 6; times 36 degrees a step, that gives these angles.
    const float expected[] = {0, 144, 36, 216};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Roll(i), expected[i], 0.01f) << i;
}

// Each tap aims at value x step, so after a full round the cylinder is where it began and
// shows what its value says, for 7 positions (51 degrees a step, 357 for a round) too.
TEST_F(LockboxTest, WrapTable) {
    struct Case {
        int rotations, start;
    };
    const Case cases[] = {{10, 9}, {10, 0}, {7, 6}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rotations << " positions from " << c.start);
        Fresh([&](Lockbox& box) {
            box.rotations = c.rotations;
            box.cylinders[0].value = c.start;
        });
        const int step = 360 / c.rotations;
        // One tap more than a full round, so each row passes the wrap to 0 and returns to the
        // value after its first tap. From 6 with 7 positions the values run 0, 1 ... 6, 0.
        for (int tap = 1; tap <= c.rotations + 1; ++tap) {
            Turn(0);
            const int value = (c.start + tap) % c.rotations;
            ASSERT_EQ(lockbox()->cylinders[0].value, value) << "tap " << tap;
            EXPECT_NEAR(Mathf::DeltaAngle(Roll(0), static_cast<float>(step * value)), 0.0f, 0.01f)
                << "tap " << tap;
        }
    }
}

TEST_F(LockboxTest, NineGoesToZeroByOneStepForward) {
    Fresh([](Lockbox& box) { box.cylinders[0].value = 9; });
    Tap(Dial(0));
    Wait(0.05f);
    // 324 is the angle of 9 (9 x 36). A step forward ends at 360, so in mid-turn the difference is
    // positive and not above 36; a turn back to 0 would make it negative.
    const float halfway = Mathf::DeltaAngle(324.0f, Roll(0));
    EXPECT_GT(halfway, 5.0f) << "turns on past 324, not back through 180";
    EXPECT_LT(halfway, 45.0f);
}

TEST_F(LockboxTest, TheCombinationIsTestedWhenTheTurnHasFinished) {
    Tap(Dial(3));
    // The value has already gone from 6 to 7, so the combination reads as right while the cylinder
    // is still turning.
    EXPECT_EQ(lockbox()->Combination(), "0417");
    EXPECT_EQ(Said("opened"), 0);
    Wait(0.1f);
    EXPECT_EQ(Said("opened"), 0) << "still turning";
    Wait(0.05f);
    EXPECT_EQ(Said("opened"), 1);
    EXPECT_EQ(Sounds("audio/dial.wav"), 1);
}

TEST_F(LockboxTest, ABusyCylinderIgnoresATap) {
    Tap(Dial(3));
    Tap(Dial(3));
    Wait(0.2f);
    EXPECT_EQ(lockbox()->cylinders[3].value, 7);
    EXPECT_EQ(Sounds("audio/dial.wav"), 1);
}

TEST_F(LockboxTest, EveryTurnBackOntoTheCombinationRaisesTheListAgain) {
    Turn(3);
    // Ten turns are one full round, from 7 back to 7. The first Turn raised the list once and the
    // end of the round raises it again, so the box does not lock itself after opening.
    for (int i = 0; i < 10; ++i) Turn(3);
    EXPECT_EQ(lockbox()->Combination(), "0417");
    EXPECT_EQ(Said("opened"), 2);
}

TEST_F(LockboxTest, TapsOnOtherThingsAreIgnored) {
    Tap("/Shelf");
    Wait(0.2f);
    EXPECT_EQ(lockbox()->Combination(), "0416");
    EXPECT_EQ(Sounds("audio/dial.wav"), 0);
}

TEST_F(LockboxTest, GateTable) {
    struct Case {
        bool inInteraction, cameraOn, turned;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inInteraction << c.cameraOn);
        Fresh();
        // The dial's screen point is found before the gate is set. Dial 1 starts at 4, so one
        // accepted tap gives 5.
        const Vector2 dial = ScreenOf(Dial(1));
        EventManager::inInteraction = c.inInteraction;
        CameraOn(c.cameraOn);
        Tap(dial);
        Wait(0.2f);
        EXPECT_EQ(lockbox()->cylinders[1].value, c.turned ? 5 : 4);
        EXPECT_EQ(Sounds("audio/dial.wav"), c.turned ? 1 : 0);
    }
}

TEST_F(LockboxTest, NoPositionsIsLoggedAndTheTapsIgnored) {
    // Zero and a negative number are both refused at start-up, and the values stay as they were
    // loaded.
    for (int rotations : {0, -3}) {
        Fresh([&](Lockbox& box) { box.rotations = rotations; });
        EXPECT_TRUE(Logged("/Lockbox: Lockbox rotations is " + std::to_string(rotations)));
        Turn(0);
        EXPECT_EQ(lockbox()->Combination(), "0416");
        EXPECT_EQ(Sounds("audio/dial.wav"), 0);
    }
}

TEST_F(LockboxTest, ACombinationOfAnotherLengthIsLogged) {
    EXPECT_FALSE(Logged("cannot open"));
    Fresh([](Lockbox& box) { box.correctCombination = "041"; });
    EXPECT_TRUE(
        Logged("/Lockbox: Lockbox correctCombination \"041\" has 3 digits for 4 cylinders; it "
               "cannot open"));
}

TEST_F(LockboxTest, AValueOffTheDialIsLoggedAndWrapped) {
    Fresh([](Lockbox& box) { box.cylinders[2].value = 12; });
    EXPECT_TRUE(
        Logged("/Lockbox: Lockbox cylinder 2 value 12 is not a position of 10; it shows 2"));
    // 12 wraps to 12 - 10 = 2, in the combination and on the cylinder alike, which stands at 2 x
    // 36 = 72 degrees.
    EXPECT_EQ(lockbox()->Combination(), "0426");
    EXPECT_NEAR(Roll(2), 72.0f, 0.01f);
}

}  // namespace quill::testing
