/*
 * Drags the mask over the letter table and checks that it follows the pointer, and only while the
 * gate is open. A press on the mask stores the offset between pointer and mask, each move places
 * the mask by it, and a closed gate ends the hold.
 */
#include "PuzzleRoomSupport.h"
#include "platform/physics/Collider.h"
#include "puzzles/MaskLettersPuzzle.h"

namespace quill::testing {

using namespace platform;

class MaskLettersPuzzleTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("mask_letters.json");
    }
    MaskLettersPuzzle* puzzle() { return Find("/Letter Table")->GetComponent<MaskLettersPuzzle>(); }
    Transform* mask() { return At("/Letter Table/Mask"); }
};

// The mask is a trigger volume: pressed through, passed by the ray that follows the surface.
TEST_F(MaskLettersPuzzleTest, TheMaskFollowsThePointerKeepingTheSpotWhereItWasTaken) {
    // The mask rests at x -0.2, so a press at -0.1 gives an offset of 0.1, pointer minus mask.
    // With the pointer at 0.3 the mask then lies at 0.3 - 0.1 = 0.2.
    Drag({-0.1f, 0.0f, 0.05f}, {0.3f, 0.0f, 0.05f});
    EXPECT_NEAR(puzzle()->offset.x, 0.1f, 1e-3f);
    EXPECT_NEAR(puzzle()->offset.z, 0.05f, 1e-3f);
    EXPECT_NEAR(mask()->position().x, 0.2f, 1e-3f);
    EXPECT_NEAR(mask()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(mask()->position().y, 0.0f, 1e-3f) << "the height of the surface";
    EXPECT_FALSE(puzzle()->isDragging);
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1);
}

TEST_F(MaskLettersPuzzleTest, MovesOnlyWhileZoomedInWithTheWorldCameraOn) {
    struct Case {
        bool interaction, worldCamera, moves;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        Restart();
        Gate(c.interaction, c.worldCamera);
        Drag({-0.2f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f});
        // From rest at -0.2, a mask that did not move stays well below 0.1.
        EXPECT_EQ(mask()->position().x > 0.1f, c.moves) << c.interaction << c.worldCamera;
    }
}

TEST_F(MaskLettersPuzzleTest, AMaskHeldWhenTheGateClosesIsLetGoAndCanBeTakenAgain) {
    // The last argument leaves the pointer down, so the mask is still held when the gate closes.
    Drag({-0.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, false);
    ASSERT_TRUE(puzzle()->isDragging);
    Gate(true, false);
    Pointer({0.3f, 0.0f, 0.0f}, true);
    EXPECT_FALSE(puzzle()->isDragging);
    EXPECT_NEAR(mask()->position().x, 0.0f, 5e-3f);
    // The collider has to be on again, or the next press could not find the mask.
    EXPECT_TRUE(mask()->GetComponent<Collider>()->enabled());
    // The pointer is lifted before the gate opens, so the drag that follows starts with a new
    // press.
    Pointer({0.3f, 0.0f, 0.0f}, false);
    Gate(true, true);
    Drag({0.0f, 0.0f, 0.0f}, {-0.3f, 0.0f, 0.0f});
    EXPECT_NEAR(mask()->position().x, -0.3f, 5e-3f);
}

}  // namespace quill::testing
