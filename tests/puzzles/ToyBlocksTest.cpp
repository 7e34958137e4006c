/*
 * Drives the toy-block table with simulated drags and checks the word it reports, where blocks
 * come to rest and when input is taken. The tests find blocks and slots by path in the room SetUp
 * loads, move them through Put or Drag, then read the component's state and the events heard. A
 * Drag ending in false keeps the pointer down, so a held block can be examined until a later
 * Pointer call releases it.
 */
#include "PuzzleRoomSupport.h"
#include "platform/physics/Collider.h"
#include "puzzles/ToyBlocks.h"

namespace quill::testing {

using namespace platform;

class ToyBlocksTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("toy_blocks.json");
    }
    ToyBlocks* blocks() { return Find("/Toy Table")->GetComponent<ToyBlocks>(); }
    Transform* Block(const std::string& letter) {
        return At("/Toy Table/Blocks/toyblock " + letter);
    }
    Transform* Slot(int i) { return At("/Toy Table/Slots/slot " + std::to_string(i)); }
    // The grab point lies 0.04 above the block's origin; Put starts its drag there and ends it at
    // the slot's own position.
    Vector3 Top(const std::string& letter) {
        return Block(letter)->position() + Vector3(0.0f, 0.04f, 0.0f);
    }
    void Put(const std::string& letter, int slot) { Drag(Top(letter), Slot(slot)->position()); }
};

TEST_F(ToyBlocksTest, TheWordShowsAnUnderscoreForEveryEmptySlot) {
    EXPECT_EQ(blocks()->CurrentWord(), "___");
    Put("A", 1);
    EXPECT_EQ(blocks()->CurrentWord(), "_A_");
    EXPECT_TRUE(Near(Block("A")->position(), Slot(1)->position() + Vector3(0.0f, 0.05f, 0.0f)));
    // Taken out of its slot, the block leaves "_" there while it is held.
    Drag(Top("A"), {0.3f, 0.0f, 0.3f}, false);
    EXPECT_EQ(blocks()->CurrentWord(), "___");
    // Releasing over the table leaves A out of the word, so C and T alone then give "C_T".
    Pointer({0.3f, 0.0f, 0.3f}, false);
    Put("C", 0);
    Put("T", 2);
    EXPECT_TRUE(Heard().empty()) << "C_T is not CAT";
    Put("A", 1);
    EXPECT_EQ(blocks()->CurrentWord(), "CAT");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.spelled"}));
    EXPECT_TRUE(blocks()->success);
    Put("X", 0);
    EXPECT_EQ(blocks()->CurrentWord(), "CAT") << "no input once spelled";
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(ToyBlocksTest, WhereADroppedBlockComesToRest) {
    // On the free surface: 0.025 above the point under it.
    Drag(Top("X"), {0.35f, 0.0f, 0.35f});
    EXPECT_NEAR(Block("X")->position().y, 0.025f, 1e-4f);
    EXPECT_NEAR(Block("X")->position().x, 0.35f, 0.01f);
    // On another block: back to where it was picked up.
    const Vector3 start = Block("C")->position();
    // The return takes time: right after the drop C is not yet at its start, and the 30 frames let
    // it arrive.
    Drag(Top("C"), Block("X")->position());
    EXPECT_FALSE(Near(Block("C")->position(), start));
    Frames(30, kFrame);
    EXPECT_TRUE(Near(Block("C")->position(), start));
    EXPECT_TRUE(Block("C")->GetComponent<Collider>()->enabled());
    EXPECT_EQ(blocks()->dragBlock.get(), nullptr);
}

TEST_F(ToyBlocksTest, TakesBlocksOnlyWhileZoomedInWithTheWorldCameraOn) {
    struct Case {
        bool interaction, worldCamera, moves;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        // Each case restarts, so the C placed by the first case cannot satisfy the check in the
        // next ones.
        Restart();
        Gate(c.interaction, c.worldCamera);
        Put("C", 0);
        EXPECT_EQ(blocks()->CurrentWord() == "C__", c.moves) << c.interaction << c.worldCamera;
    }
}

TEST_F(ToyBlocksTest, ABlockHeldWhenTheGateClosesIsLetGoAndCanBeTakenAgain) {
    Put("C", 0);
    Drag(Top("C"), Slot(2)->position(), false);
    ASSERT_EQ(blocks()->dragBlock.get(), Block("C"));
    Gate(false, true);  // the interaction ended
    // The pointer is still down over slot 2, so a word of "___" shows that losing the gate does
    // not place the block.
    Pointer(Slot(2)->position(), true);
    EXPECT_EQ(blocks()->dragBlock.get(), nullptr);
    EXPECT_TRUE(Block("C")->GetComponent<Collider>()->enabled());
    EXPECT_EQ(blocks()->CurrentWord(), "___") << "let go, not put down";
    // The pointer goes up before the gate reopens, so the next drag begins with a fresh press.
    Pointer(Slot(2)->position(), false);
    Gate(true, true);
    Drag(Block("C")->position(), Slot(2)->position());
    EXPECT_EQ(blocks()->CurrentWord(), "__C");
}

}  // namespace quill::testing
