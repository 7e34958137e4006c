/*
 * Checks a word lock made of letter wheels, first its pure letter-stepping function and then the
 * whole charger in a loaded room. A tap changes the wheel's letter at once and starts a spin; when
 * the spin ends the letters are read into one word per battery and compared with the solution. The
 * tests therefore let frames pass between taps and look at the shown text and the stored words
 * separately, since the words lag behind.
 */
#include "PuzzleRoomSupport.h"
#include "platform/render/TextMesh.h"
#include "puzzles/Charger.h"

namespace quill::testing {

using namespace platform;

TEST(ChargerLetters, TheNextLetterFollowsTheFirstOccurrenceOfTheShownOne) {
    struct Case {
        const char* alphabet;
        const char* shown;
        const char* next;
    };
    // The search takes the first match, so in "ABCADE" the second A leads to B again and the wheel
    // runs A, B, C, A.
    const Case cases[] = {
        {"ABCDEF", "A", "B"},
        {"ABCDEF", "F", "A"},  // past the last character: the first again
        {"ABCADE", "C", "A"},  // a repeat: then "B", so "D" and "E" are never shown
        {"ABCADE", "A", "B"},
        {"ABC", "Z", "A"},   // not in the alphabet: the first character
        {"ABC", "", "A"},    // nothing shown yet
        {"AB C", " ", "C"},  // a space is a character like any other
        {"", "Q", "Q"},      // an empty alphabet leaves the wheel as it is
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC3\x96", "\xC3\x9C"},  // whole UTF-8 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(Charger::NextLetter(c.alphabet, c.shown), c.next) << c.alphabet << " " << c.shown;
}

// All six characters differ, so the walk L, I, N, A, space, S, L meets each one once. With a
// repeated letter the cycle would be shorter than the alphabet.
TEST(ChargerLetters, ASixCharacterWheelShowsItsFirstCharacterAgainAfterSixTaps) {
    std::string shown = "L";
    for (int tap = 0; tap < 6; ++tap) shown = Charger::NextLetter("LINA S", shown);
    EXPECT_EQ(shown, "L");
}

class ChargerTest : public PuzzleRoomTest {
protected:
    void SetUp() override {
        PuzzleRoomTest::SetUp();
        LoadRoom("charger.json");
    }
    Charger* charger() { return Find("/Charger")->GetComponent<Charger>(); }
    // Both indices count from zero and go straight into the object's path.
    std::string Wheel(int b, int r) {
        return "/Charger/batteries/battery " + std::to_string(b) + "/letters/wheel " +
               std::to_string(r);
    }
    // Reads the text in the scene, which is ahead of `words` while a wheel spins.
    std::string Shown(int b, int r) {
        return Find(Wheel(b, r) + "/text")->GetComponent<TextMesh>()->text;
    }
    void TapWheel(int b, int r) { Tap(At(Wheel(b, r))->position()); }
};

TEST_F(ChargerTest, StartsOnEachAlphabetsFirstCharacterAndReadsTheBatteriesIntoWords) {
    EXPECT_EQ(Shown(0, 0), "K");
    EXPECT_EQ(Shown(1, 2), " ");
    // Each word is padded with spaces to its six wheels. The first differs from the solution only
    // in its K, so one tap on wheel (0, 0), from K to L, solves the charger; later tests rely on
    // that.
    EXPECT_EQ(charger()->words, (std::vector<std::string>{"KINA  ", "IS    ", "STILL ", "HERE  "}));
    EXPECT_FALSE(charger()->success);
}

TEST_F(ChargerTest, UpdateLetterAdvancesOneWheelAndIgnoresWheelsTheSceneDoesNotHave) {
    // Changes the letter directly, without a tap or a spin.
    charger()->UpdateLetter(0, 1);
    EXPECT_EQ(Shown(0, 1), "Q");
    Find(Wheel(0, 2) + "/text")->GetComponent<TextMesh>()->text = "?";
    charger()->UpdateLetter(0, 2);
    EXPECT_EQ(Shown(0, 2), "N") << "an unknown letter restarts the wheel";
    // One past the last wheel, one past the last battery, and a negative value for each index.
    for (auto [b, r] : {std::pair{0, 6}, {4, 0}, {-1, 0}, {0, -1}}) charger()->UpdateLetter(b, r);
    EXPECT_EQ(charger()->words[0], "KINA  ") << "the words change only when tested";
    charger()->UpdateWords();
    EXPECT_EQ(charger()->words[0], "KQNA  ");
}

TEST_F(ChargerTest, ATapSpinsTheWheelAndTheWordsAreTestedWhenTheSpinEnds) {
    TapWheel(0, 1);
    EXPECT_EQ(Shown(0, 1), "Q") << "the letter changes as the spin starts";
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 1);
    // This tap is dropped, not queued: after the spin the letter is still Q, and it takes the next
    // tap to bring back I.
    TapWheel(0, 1);
    EXPECT_EQ(Shown(0, 1), "Q") << "busy while it spins";
    // Six frames are enough for a spin to finish and the wheel to accept taps again.
    Frames(6, kFrame);
    TapWheel(0, 1);
    EXPECT_EQ(Shown(0, 1), "I");
    Frames(6, kFrame);
    TapWheel(0, 0);
    EXPECT_EQ(Shown(0, 0), "L");
    EXPECT_TRUE(Heard().empty()) << "tested when the spin completes";
    Frames(6, kFrame);
    // Compares the whole list, so a second message would fail here too. The earlier spins ended on
    // other words and raised nothing.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.charged"}));
    EXPECT_EQ(charger()->words[0], "LINA  ");
    EXPECT_NEAR(At(Wheel(0, 0))->localEulerAngles().y, 0.0f, 0.01f) << "a full turn";
}

TEST_F(ChargerTest, AfterTheFirstMatchTheWheelsStillTurnButNeverRaiseAgain) {
    TapWheel(0, 0);
    Frames(6, kFrame);
    ASSERT_TRUE(charger()->success);
    // This wheel alternates between K and L, so two more taps leave the solution and come back to
    // it.
    TapWheel(0, 0);
    Frames(6, kFrame);
    EXPECT_EQ(Shown(0, 0), "K");
    TapWheel(0, 0);
    Frames(6, kFrame);
    EXPECT_EQ(Shown(0, 0), "L");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.charged"}));
}

TEST_F(ChargerTest, TurnsOnlyWhileZoomedInWithTheWorldCameraOn) {
    struct Case {
        bool interaction, worldCamera, turns;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        // Gives every case a wheel still on its first letter, S, so that Q can only come from this
        // case's tap.
        Restart();
        Gate(c.interaction, c.worldCamera);
        TapWheel(2, 0);
        EXPECT_EQ(Shown(2, 0) == "Q", c.turns) << c.interaction << c.worldCamera;
    }
}

TEST_F(ChargerTest, AChargerThatStartsOnTheMessageReportsAtOnce) {
    // One string holds all four words, six characters each: 24 in total, trailing spaces included.
    EXPECT_STREQ(Charger::kSolution, "LINA  IS    STILL HERE  ");
    // No wheel is tapped: the starting letters are compared as well, not only those a spin leaves
    // behind.
    LoadRoom("charger_solved.json");
    EXPECT_TRUE(charger()->success);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.charged"}));
}

}  // namespace quill::testing
