/*
 * Taps the six gems of a necklace on the screen and checks the sequence it keeps, the notes it
 * plays and the show that follows the melody 310254. Tests start from Fresh, which reloads the
 * scene, opens the gate and stores the gems' pixels, so that they can still be aimed at with the
 * camera off. Play then spaces its touches so that no gem is still flashing, and the checks read
 * the puzzle's fields, the glass colours and the recorded sounds.
 */
#include <string>

#include "PuzzleTestSupport.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/NecklacePuzzle.h"

namespace quill::testing {

using namespace platform;

class NecklacePuzzleTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    // Reload clears the recorded sounds, so the counts begin again at zero with each call. The
    // gems are located after Zoom has run the first frame.
    void Fresh() {
        Reload("necklace.json");
        Zoom();
        for (int i = 0; i < 6; ++i) gems[i] = ScreenOf(Gem(i));
    }
    // Where each gem is on the screen, found while the camera is on.
    Vector2 gems[6];
    NecklacePuzzle* necklace() { return Find("/Necklace")->GetComponent<NecklacePuzzle>(); }
    static std::string Gem(int i) { return "/Necklace/Gems/gemstone " + std::to_string(i); }
    Material* Glass(int i) { return Find(Gem(i))->GetComponent<MeshRenderer>()->material(); }
    // The flash is a tween whose target is the glass material, so the material is what the tween
    // manager is asked about.
    bool Flashing(int i) { return TweenManager::IsTweening(Glass(i)); }
    // Each touch on a gem that is not flashing any more; no wait after the last.
    void Play(const std::string& melody) {
        for (size_t i = 0; i < melody.size(); ++i) {
            // 33 frames, with the two of the tap before, put the presses 35 frames or about 0.58 s
            // apart. A touch during its gem's own flash would be dropped and shorten the sequence.
            if (i > 0) Wait(0.55f);
            Tap(gems[melody[i] - '0']);
        }
    }
    int Notes() {
        int count = 0;
        for (int i = 0; i < 6; ++i) count += Sounds("audio/note" + std::to_string(i) + ".wav");
        return count;
    }
};

// Judged at exactly six touches: fewer are kept, a wrong six are cleared.
TEST_F(NecklacePuzzleTest, TouchStringsAreJudgedAtSixAndClearedWhenWrong) {
    struct Case {
        const char* what;
        const char* touches;
        const char* left;
        int wrong;
        bool solved;
    };
    const Case cases[] = {
        {"five right ones wait", "31025", "31025", 0, false},
        {"five wrong ones wait too", "00000", "00000", 0, false},
        {"six wrong ones are cleared", "012345", "", 1, false},
        {"the melody", "310254", "310254", 0, true},
        {"wrong six, then the melody", "543210310254", "310254", 1, true},
        {"seven after a wrong six", "1111113", "3", 1, false},
        {"the trigger-volume gem counts", "4", "4", 0, false},
    };
    for (const Case& c : cases) {
        Fresh();
        Play(c.touches);
        EXPECT_EQ(necklace()->currentSequence, c.left) << c.what;
        EXPECT_EQ(Sounds("audio/wrong.wav"), c.wrong) << c.what;
        EXPECT_EQ(necklace()->success, c.solved) << c.what;
        // A touch that counts plays one note even if the sequence is cleared later, so twelve
        // touches leave twelve notes. The count is read straight after the last tap, before a
        // replay can add to it.
        EXPECT_EQ(Notes(), static_cast<int>(std::string(c.touches).size())) << c.what;
    }

    // The clasp and the space beside the necklace are no gems.
    Fresh();
    Tap("/Necklace/Clasp");
    Tap(Vector2{5.0f, 5.0f});
    EXPECT_EQ(necklace()->currentSequence, "");
    EXPECT_EQ(Notes(), 0);
}

TEST_F(NecklacePuzzleTest, AGemFlashesInItsColourAndATouchDuringItsOwnFlashIsDropped) {
    const Color rest = Glass(2)->color;
    Tap(Gem(2));
    EXPECT_TRUE(Flashing(2));
    EXPECT_FALSE(Flashing(1));
    EXPECT_GT(Glass(2)->color.r, 0.9f) << "yellow at first";
    EXPECT_GT(Glass(2)->GetColor("_Emissive").g, 0.9f);
    Wait(0.2f);
    Tap(Gem(2));
    Tap(Gem(1));
    EXPECT_EQ(necklace()->currentSequence, "21") << "the second touch of 2 fell in its flash";
    EXPECT_EQ(Sounds("audio/note2.wav"), 1);
    // After this wait 42 frames, 0.7 s, have run since gem 2 was first pressed.
    Wait(0.4f);
    EXPECT_FALSE(Flashing(2));
    EXPECT_EQ(Glass(2)->color, rest);
    EXPECT_EQ(Glass(2)->GetColor("_Emissive"), Color(0, 0, 0, 1));
    Tap(Gem(2));
    EXPECT_EQ(necklace()->currentSequence, "212");

    // A wrong sixth flashes every gem that is not flashing already, each in its own colour.
    Fresh();
    Play("00000");
    Wait(0.55f);
    // The sequence becomes 000001, which is wrong. Gem 1 flashes from its own touch, the others
    // because of the failure.
    Tap(Gem(1));
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Flashing(i)) << i;
    EXPECT_GT(Glass(4)->color.b, 0.9f);
    EXPECT_EQ(Sounds("audio/wrong.wav"), 1);
}

// Scaled game time: at twice the speed the whole show takes half the real time.
TEST_F(NecklacePuzzleTest, SolvedItRisesReplaysTheMelodyTwiceThenRaisesItsListAndFalls) {
    struct Case {
        float timeScale;
    };
    for (const Case c : {Case{1.0f}, Case{2.0f}}) {
        Fresh();
        Play("31025");
        // Set before the solving tap, so the whole show runs at this speed. Gem 4 has not been
        // touched yet and needs no wait.
        Time::SetTimeScale(c.timeScale);
        const float y = Find("/Necklace")->transform()->localPosition().y;
        Tap(Gem(4));
        ASSERT_TRUE(necklace()->success);
        const int touched = Notes();
        // Frames pass in real time, so the wait is divided by the scale: 2.55 s at double speed
        // cover 5.1 s of the show.
        Wait(5.1f / c.timeScale);
        EXPECT_EQ(Said("melody"), 0) << "not at the moment of solving, nor during the replay";
        EXPECT_EQ(Notes() - touched, 12) << "the last note plays at 4.9 s";
        Wait(0.3f / c.timeScale);
        EXPECT_EQ(Said("melody"), 1) << "at about 5.3 s";
        EXPECT_NEAR(Find("/Necklace")->transform()->localPosition().y, y + 0.1f, 0.01f);
        EXPECT_EQ(Find("/Necklace")->GetComponent<Rigidbody>(), nullptr);
        Tap(gems[0]);
        EXPECT_EQ(necklace()->currentSequence, "310254") << "no input once solved";
        Wait(0.3f / c.timeScale);
        EXPECT_NE(Find("/Necklace")->GetComponent<Rigidbody>(), nullptr) << "falls from 5.5 s";
        Wait(1.0f / c.timeScale);
        EXPECT_LT(Find("/Necklace")->transform()->localPosition().y, y);
        EXPECT_EQ(Said("melody"), 1) << "once";
        EXPECT_EQ(Notes() - touched, 12);
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(NecklacePuzzleTest, NoTouchCountsWhileTheGateIsShut) {
    // The gate needs both the zoom and the camera: first only the zoom is missing, then only the
    // camera.
    Zoom(false);
    Play("310254");
    EventManager::inInteraction = true;
    CameraOn(false);
    Play("310254");
    CameraOn(true);
    EXPECT_EQ(necklace()->currentSequence, "");
    EXPECT_EQ(Notes(), 0);
}

}  // namespace quill::testing
