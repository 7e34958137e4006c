/*
 * Taps the chest's tiles and checks the pattern string, the symbol pictures and the opening event.
 * The string joins one number per tile in tile order, and most expectations follow from the
 * starting pattern of the loaded room. Turning a symbol must leave that string alone, and an
 * opened chest must not report again.
 */
#include "PuzzleRoomSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzles/XOChest.h"

namespace quill::testing {

using namespace platform;

class XOChestTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("xo_chest.json");
    }
    XOChest* chest() { return Find("/Chest")->GetComponent<XOChest>(); }
    std::string Tile(int i) { return "/Chest/ChestKapaki/xo tiles/xo tile " + std::to_string(i); }
    SpriteRenderer* Symbol(int i) {
        return Find(Tile(i) + "/symbol")->GetComponent<SpriteRenderer>();
    }
    void TapTile(int i, int times = 1) {
        for (int k = 0; k < times; ++k) Tap(At(Tile(i))->position());
    }
};

TEST_F(XOChestTest, APictureThatIsNoSymbolWritesMinusOneAndStartsTheCycle) {
    EXPECT_EQ(chest()->tileSprites.size(), 3u);
    // Read this as 0, -1 and 0 run together: three tiles give four characters while the middle one
    // shows no known symbol.
    EXPECT_EQ(chest()->currentSet, "0-10");
    TapTile(1);
    EXPECT_EQ(Symbol(1)->sprite, "sprites/xo_blank.png");
    EXPECT_EQ(chest()->currentSet, "000");
}

TEST_F(XOChestTest, TilesCycleThroughTheSymbolsAtRandomQuarterTurns) {
    std::vector<std::string> seen;
    for (int tap = 0; tap < 3; ++tap) {
        TapTile(0);
        seen.push_back(chest()->currentSet.substr(0, 1));
        const float turn = Symbol(0)->transform()->localEulerAngles().z;
        // The added half degree absorbs rounding on either side of a quarter turn: 269.999 gives
        // about 0.499, where a plain remainder would be near 90.
        EXPECT_NEAR(std::fmod(turn + 0.5f, 90.0f), 0.5f, 0.01f) << turn;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "0"})) << "the last symbol wraps";
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 3);
    // The turn is not part of the pattern.
    Symbol(2)->transform()->SetLocalEulerAngles({0.0f, 0.0f, 270.0f});
    chest()->CheckSet();
    EXPECT_EQ(chest()->currentSet.back(), '0');
}

TEST_F(XOChestTest, TheFirstMatchOpensTheChestAndLaterMatchesDoNot) {
    TapTile(0);
    // Tile 1 goes from -1 through 0 and 1 to 2, and tile 0 has already gone from 0 to 1, which
    // makes "120" with tile 2 untouched.
    TapTile(1, 3);
    EXPECT_EQ(chest()->currentSet, "120");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.opened"}));
    // Three taps would bring tile 2 back to 0 even if they were taken, so the event count is what
    // rules out a second report.
    TapTile(2, 3);
    EXPECT_EQ(chest()->currentSet, "120");
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(XOChestTest, TakesTapsOnlyWhileZoomedInWithTheWorldCameraOn) {
    struct Case {
        bool interaction, worldCamera, turns;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        Restart();
        Gate(c.interaction, c.worldCamera);
        TapTile(2);
        // A tap that is taken moves tile 2 from 0 to 1, giving 0, -1, 1.
        EXPECT_EQ(chest()->currentSet == "0-11", c.turns) << c.interaction << c.worldCamera;
    }
}

TEST_F(XOChestTest, AChestThatStartsOnThePatternReportsAtOnce) {
    LoadRoom("xo_chest_solved.json");
    EXPECT_TRUE(chest()->success);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.opened"}));
}

}  // namespace quill::testing
