/*
 * Checks two displays that give the player clues: a temperature panel that adds up amounts as
 * doors are opened, and letters that fade in as the player comes near. The arithmetic of each is
 * tested first through static functions, with extreme input and no scene. The room tests then run
 * the same rules through the components, including a room with parts left out.
 */
#include <cmath>
#include <limits>

#include "PuzzleRoomSupport.h"
#include "platform/render/TextMesh.h"
#include "puzzles/GlowingLetters.h"
#include "puzzles/MorguePanel.h"

namespace quill::testing {

using namespace platform;

// The sum is reduced to its remainder by 100, and a negative remainder is lifted by 100: 55 - 70 =
// -15 becomes 85.
TEST(MorguePanelWrap, StaysWithinZeroToNinetyNineForAnyAmount) {
    struct Case {
        int value, amount, shown;
    };
    // The last two rows need care with the type: 99 plus the largest int does not fit an int, and
    // the true sum 2147483746 ends in 46. The smallest int leaves -48, which becomes 52.
    const Case cases[] = {{95, 10, 5},
                          {5, 250, 55},
                          {55, -70, 85},
                          {0, 0, 0},
                          {99, 1, 0},
                          {0, -1, 99},
                          {150, 0, 50},
                          {0, -100, 0},
                          {42, 100, 42},
                          {99, std::numeric_limits<int>::max(), 46},
                          {0, std::numeric_limits<int>::min(), 52}};
    for (const Case& c : cases)
        EXPECT_EQ(MorguePanel::Wrap(c.value, c.amount), c.shown) << c.value << " + " << c.amount;
    EXPECT_EQ(MorguePanel::Display(5), "5\u00b0");
}

// Alpha is 1 - distance / minDistance, held between 0 and 1: 2.5 of 5 gives 0.5, and 12 of 5 stops
// at 0. A minimum distance that is zero, negative or NaN gives 0, since the division would have no
// usable result.
TEST(GlowingLettersAlpha, FallsOffLinearlyAndIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance, minDistance, alpha;
    };
    const Case cases[] = {{0, 5, 1}, {2.5f, 5, 0.5f}, {5, 5, 0},  {12, 5, 0},
                          {1, 0, 0}, {0, 0, 0},       {1, -2, 0}, {1, nan, 0}};
    for (const Case& c : cases) {
        const float alpha = GlowingLetters::Alpha(c.distance, c.minDistance);
        EXPECT_FALSE(std::isnan(alpha)) << c.distance << " / " << c.minDistance;
        EXPECT_FLOAT_EQ(alpha, c.alpha) << c.distance << " / " << c.minDistance;
    }
}

class ClueDisplaysTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("morgue.json");
    }
    MorguePanel& panel() { return *Find("/Panel")->GetComponent<MorguePanel>(); }
    std::string Display() { return Find("/Panel/Display")->GetComponent<TextMesh>()->text; }
    GameObject* Door(const char* name) { return Find(std::string("/Doors/Door ") + name); }
    Color Letter(const char* name) {
        return Find(std::string("/Letters/") + name)->GetComponent<TextMesh>()->color;
    }
};

TEST_F(ClueDisplaysTest, EachOpenedDoorAddsItsAmountsInListOrder) {
    EXPECT_EQ(Display(), "95\u00b0") << "the starting value shown";
    struct Step {
        const char* door;  // "" is no door at all
        const char* shown;
    };
    // The steps share one panel and build on each other, so their order counts. For B, 15 + 250 +
    // 3 = 268 shows as 68; for C, 68 - 70 = -2 shows as 98.
    const Step steps[] = {
        {"A", "5\u00b0"},   // 95 + 10
        {"A", "15\u00b0"},  // opened again, added again
        {"B", "68\u00b0"},  // listed twice: + 250 + 3
        {"C", "98\u00b0"},  // - 70
        {"D", "98\u00b0"},  // not listed
        {"", "98\u00b0"},
    };
    for (const Step& s : steps) {
        panel().OpenDoor(*s.door ? Door(s.door) : nullptr);
        EXPECT_EQ(Display(), s.shown) << s.door;
    }
    // The stored value is the wrapped one, not the running sum.
    EXPECT_EQ(panel().panelValue, 98);
}

TEST_F(ClueDisplaysTest, LettersShowAsThePlayerComesNearAndKeepTheirColour) {
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Letter("near").a, 0.75f);
    EXPECT_FLOAT_EQ(Letter("half").a, 0.5f);
    EXPECT_FLOAT_EQ(Letter("edge").a, 0.0f);
    EXPECT_FLOAT_EQ(Letter("far").a, 0.0f);
    // Only alpha is changed: the green part survives even while the letter is fully transparent.
    EXPECT_FLOAT_EQ(Letter("far").g, 0.8f);
    // Puts the player right at the far letter, so the two ends trade roles: far is now opaque and
    // near is gone.
    At("/Walker")->SetPosition({0, 0, 9});
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Letter("far").a, 1.0f);
    EXPECT_FLOAT_EQ(Letter("near").a, 0.0f);

    // The player still stands at the far letter, so both distance and minimum are 0, the case
    // where a plain division gives NaN.
    Find("/Letters")->GetComponent<GlowingLetters>()->minDistance = 0.0f;
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(Letter("far").a, 0.0f) << "transparent, not NaN";
}

// A recorder without its keys and a panel without its display: one line each, with the path.
TEST_F(ClueDisplaysTest, MissingPartsAreLoggedWithTheObjectsPath) {
    // Restart() loads the room named here, so the name has to be set first.
    room = "roses_bad_data.json";
    Restart();
    EXPECT_TRUE(Logged("/Tape Deck: TapeRecorder has no child \"Turntable/buttons\""));
    EXPECT_TRUE(Logged("/Panel: MorguePanel has no panelText"));
    auto* panel = Find("/Panel")->GetComponent<MorguePanel>();
    panel->OpenDoor(Find("/Panel"));
    // Without a display the panel still keeps count. It ends on 99 because -8 takes it below zero
    // and the value wraps.
    panel->UpdateValue(-8);
    EXPECT_EQ(panel->panelValue, 99);
}

}  // namespace quill::testing
