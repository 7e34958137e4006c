/*
 * Drives the jack-in-the-box through simulated pointer input and checks the crank's turn counter,
 * its sounds, the lamp colours, the cylinders and the button. Grab presses the pointer beside the
 * crank, Circle moves it round in small steps, and Release lifts it, which compares the counted
 * turns with the right combination. These helpers share centre and angle, so Grab has to come
 * before Circle and Release. The fixture reloads the scene before each test, and table tests call
 * Fresh again for each row so that sounds and state start from zero.
 */
#include <cmath>

#include "PuzzleTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/JackBox.h"

namespace quill::testing {

using namespace platform;

namespace {
constexpr float kRadius = 40.0f;  // pixels from the crank's centre, inside its collider
constexpr float kDegToRad = 0.01745329f;
}  // namespace

class JackBoxTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    // Applies the change after loading and before Zoom, so that the box's start-up checks see the
    // altered scene. The tests on broken parts depend on this order to find their log lines.
    template <class Change>
    void Fresh(Change change) {
        Reload("jackbox.json");
        change(*Find("/Jack"));
        Zoom();
    }
    void Fresh() {
        Fresh([](GameObject&) {});
    }
    JackBox* jack() { return Find("/Jack")->GetComponent<JackBox>(); }
    Transform* crank() { return Find("/Jack/jack-in-the-box/Lever")->transform(); }
    Color lamp() {
        return Find("/Jack/Lamp")
            ->GetComponent<MeshRenderer>()
            ->material()
            ->GetColor("_EmissionColor");
    }
    float pitch() { return Find("/Jack")->GetComponent<AudioSource>()->pitch; }

    // The pointer at `degrees` around the crank (counter-clockwise from the right).
    Vector2 AroundCrank(float degrees) {
        // With the radius of 40 pixels, 0 degrees is the point 40 to the right of the centre and
        // 90 degrees the point 40 above it.
        return centre +
               Vector2(std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)) * kRadius;
    }
    void Grab() {
        // The centre is measured anew on each grab, because crankPath can change and a reload
        // replaces the crank.
        centre = ScreenOf(crankPath);
        angle = 0.0f;
        Pointer(AroundCrank(angle), true);
    }
    // Clockwise on screen for positive `degrees`, at most `perFrame` degrees a frame.
    void Circle(float degrees, float perFrame = 6.0f) {
        // Splits the sweep into one pointer move per frame, the last one taking what is left: 370
        // degrees at 6 a frame is 61 moves of 6 and one of 4. The angle carries over between
        // calls, so a second Circle continues where the first one stopped.
        float left = std::abs(degrees);
        // Angles grow counter-clockwise, so a clockwise sweep has to lower them.
        const float sign = degrees > 0 ? -1.0f : 1.0f;
        while (left > 0.0f) {
            const float move = std::min(left, perFrame);
            left -= move;
            angle += sign * move;
            Pointer(AroundCrank(angle));
        }
    }
    void Release() { Pointer(AroundCrank(angle), false); }

    std::string crankPath = "/Jack/jack-in-the-box/Lever";
    Vector2 centre;
    float angle = 0.0f;
};

// Counted while the crank is held; margins of 10 degrees keep each full turn clear of the
// frame that reaches it.
TEST_F(JackBoxTest, CrankCounterTable) {
    struct Case {
        const char* name;
        std::vector<float> moves;  // degrees, clockwise positive
        std::vector<int> combination;
        int fullTurns;
    };
    // Each change of direction opens the next slot, and the partial turn left over is unwound
    // first. For "three runs", 730 gives 2 turns and 10 degrees over; -380 takes back the 10 and
    // makes one turn with -10 over; 380 takes that back and makes one more, giving 2, -1, 1. A
    // fourth run clears the slots and writes the first again, while the full-turn sound has still
    // played for all five turns.
    const Case cases[] = {
        {"three clockwise turns", {1090}, {3, 0, 0}, 3},
        {"three runs", {730, -380, 380}, {2, -1, 1}, 4},
        {"half a turn and back", {180, -180}, {0, 0, 0}, 0},
        {"a wobble fixes the first run backwards", {-10, 380}, {0, 1, 0}, 1},
        {"a fourth run starts over", {370, -380, 380, -740}, {-2, 0, 0}, 5},
        {"reversing part-way undoes the partial turn first", {540, -550}, {1, -1, 0}, 2},
        {"counter-clockwise first", {-730}, {-2, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Grab();
        for (float move : c.moves) Circle(move);
        // Read while the crank is still held, because letting go clears the counter.
        EXPECT_EQ(jack()->combination, c.combination);
        EXPECT_EQ(Sounds("audio/full_turn.wav"), c.fullTurns);
        Release();
        EXPECT_EQ(jack()->combination, (std::vector<int>{0, 0, 0})) << "reset on release";
        EXPECT_EQ(jack()->comboIndex, 0);
        EXPECT_EQ(jack()->cycles, 0);
        EXPECT_EQ(jack()->lastRotDir, 0.0f);
    }
}

// A click each time the counter has moved more than `step` (15) since the last one; the pitch
// follows the counter's sign, not the way the hand moves.
TEST_F(JackBoxTest, RatchetClicksAndPitch) {
    Grab();
    Circle(180, 4);  // 4, 8 ... 180: clicks at 16, 32 ... 176
    EXPECT_EQ(Sounds("audio/ratchet.wav"), 11);
    EXPECT_EQ(pitch(), 1.0f);
    // The stop at +2 keeps the counter positive, so the pitch stays at 1 although the hand now
    // moves backwards. The last click is at 16, so the next one is due at -2, the first step more
    // than 15 away.
    Circle(-178, 4);  // back to +2: clicks at 160, 144 ... 16
    EXPECT_EQ(Sounds("audio/ratchet.wav"), 21);
    EXPECT_EQ(pitch(), 1.0f);
    Circle(-180, 4);  // past the start to -178: clicks at -2, -18 ... -178
    EXPECT_EQ(Sounds("audio/ratchet.wav"), 33);
    EXPECT_EQ(pitch(), 0.8f);
    // The counter ends at -178, short of a full turn either way.
    EXPECT_EQ(jack()->combination, (std::vector<int>{0, 0, 0}));
    Release();
    EXPECT_EQ(pitch(), 0.8f) << "the pitch stays on the shared source";
}

TEST_F(JackBoxTest, FasterThanRpsTheCrankLagsAndTheCounterDoesNot) {
    Grab();
    // Ten frames of 12 degrees move the counter by 120, while the crank manages 6 a frame and gets
    // to 60. The pitch runs down from 360 as the crank turns clockwise, hence 300.
    Circle(120, 12);  // 720 degrees a second, twice the crank's speed
    EXPECT_NEAR(jack()->leverRotation, 120.0f, 0.05f);
    EXPECT_NEAR(jack()->crankPitch(), 300.0f, 0.05f) << "60 degrees clockwise, half the way";
    // Together with the first 120 this makes 730 degrees, two turns and the margin of 10.
    Circle(610, 12);
    EXPECT_EQ(jack()->combination, (std::vector<int>{2, 0, 0}));
}

TEST_F(JackBoxTest, TheCrankFollowsThePointerAndSpringsBackWhenLetGo) {
    Grab();
    // The default of 6 degrees a frame is just the crank's own speed, so it keeps up and reads 360
    // - 90 = 270.
    Circle(90);
    EXPECT_NEAR(jack()->crankPitch(), 270.0f, 0.05f);
    // Rotations are compared by the angle between quaternions, because Euler angles are ambiguous
    // when the pitch is a quarter turn up or down.
    EXPECT_NEAR(Quaternion::Angle(crank()->localRotation(), Quaternion::Euler(270, 0, 0)), 0.0f,
                0.1f);
    Release();
    EXPECT_EQ(jack()->lever, nullptr);
    Wait(0.6f);
    EXPECT_NEAR(Quaternion::Angle(crank()->localRotation(), Quaternion::identity), 0.0f, 0.1f);
    EXPECT_FALSE(TweenManager::IsTweening(crank()));
}

TEST_F(JackBoxTest, AWrongCombinationFlashesRedAndSoundsAnError) {
    Grab();
    Circle(370);
    // The turn is complete at 360 degrees and two more moves follow, so the brightness at this
    // moment is only bounded. The proportions between the channels hold at any brightness and
    // identify the colour.
    EXPECT_GT(lamp().r, 0.6f) << "a full turn flashes the rotation colour";
    EXPECT_EQ(lamp().g, lamp().r);
    EXPECT_NEAR(lamp().b, lamp().r / 2, 0.01f);
    // Lets the full-turn flash run out, so that the red seen after the release can only come from
    // the comparison.
    Wait(0.4f);
    EXPECT_EQ(lamp(), Color(0, 0, 0, 1));
    Release();
    EXPECT_GT(lamp().r, 0.9f);
    EXPECT_EQ(lamp().g, 0.0f);
    EXPECT_EQ(Sounds("audio/error.wav"), 1);
    Wait(0.6f);
    EXPECT_EQ(lamp(), Color(0, 0, 0, 1));
    EXPECT_FALSE(jack()->success);
    EXPECT_EQ(Said("opened"), 0);
}

// A quarter turn leaves all three slots at 0, and that counts as a wrong combination and not as no
// attempt.
TEST_F(JackBoxTest, ALetGoWithoutAFullTurnStillCompares) {
    Grab();
    Circle(90);
    Release();
    EXPECT_EQ(Sounds("audio/error.wav"), 1);
}

TEST_F(JackBoxTest, TheRightCombinationTurnsTheLampGreenAndTheBoxIgnoresInputAfter) {
    Grab();
    // A wrong attempt comes first, to show that it does not keep the right one from working later.
    Circle(370);
    Release();
    Wait(0.6f);
    Grab();
    // These three runs count as 2, -1, 1, the combination that opens the box.
    Circle(730);
    Circle(-380);
    Circle(380);
    Release();
    EXPECT_TRUE(jack()->success);
    EXPECT_EQ(Said("opened"), 1);
    EXPECT_EQ(lamp(), Color(0, 1, 0, 1)) << "the full turn's flash is stopped";
    // A flash still running would end in black, so the lamp is read again after the time one
    // takes.
    Wait(0.5f);
    EXPECT_EQ(lamp(), Color(0, 1, 0, 1));
    // The turns so far have already clicked, so later input is checked against this count and not
    // against zero.
    const int ratchets = Sounds("audio/ratchet.wav");
    Wait(0.6f);
    Grab();
    Circle(370);
    Release();
    Tap("/Jack/Button");
    EXPECT_EQ(Sounds("audio/ratchet.wav"), ratchets);
    EXPECT_EQ(Sounds("audio/button.wav"), 0);
    EXPECT_EQ(Said("opened"), 1);
}

TEST_F(JackBoxTest, ACylinderTurnsWithThePointerAroundIt) {
    const Vector2 at = ScreenOf("/Jack/jack-in-the-box/Cylinder A");
    const float start = Find("/Jack/jack-in-the-box/Cylinder A")->transform()->localEulerAngles().y;
    const Vector2 grab = at + Vector2(kRadius, 0);
    // The pointer goes from the right of the cylinder to above it, a quarter turn
    // counter-clockwise, which adds 90 degrees to its y angle. DeltaAngle keeps the difference
    // right if the angle passes 360.
    Pointer(grab, true);
    Pointer(at + Vector2(0, kRadius));  // a quarter turn counter-clockwise
    const float now = Find("/Jack/jack-in-the-box/Cylinder A")->transform()->localEulerAngles().y;
    EXPECT_NEAR(Mathf::DeltaAngle(start, now), 90.0f, 0.5f);
    EXPECT_EQ(jack()->currentCylinder.get(), Find("/Jack/jack-in-the-box/Cylinder A")->transform());
    Pointer(at + Vector2(0, kRadius), false);
    EXPECT_EQ(jack()->currentCylinder, nullptr);
    EXPECT_EQ(Sounds("audio/error.wav"), 0) << "only the crank is compared";
}

TEST_F(JackBoxTest, TheButtonTurnsTheBoxAQuarterAndAPressDuringTheTurnOnlySquashes) {
    Tap("/Jack/Button");
    Tap("/Jack/Button");
    EXPECT_EQ(Sounds("audio/button.wav"), 1) << "still squashing";
    Wait(0.2f);
    EXPECT_LT(Find("/Jack/Button/Button")->transform()->localScale().y, 0.09f);
    Wait(0.5f);
    // By now the button has come back up and sounds again, but the box is still on its quarter
    // turn and does not start another.
    Tap("/Jack/Button");
    EXPECT_EQ(Sounds("audio/button.wav"), 2);
    EXPECT_EQ(Sounds("audio/base.wav"), 1) << "the box is still turning";
    Wait(1.0f);
    Transform* box = Find("/Jack/jack-in-the-box")->transform();
    // One quarter and not two: the press made during the turn was dropped, not queued.
    EXPECT_NEAR(Quaternion::Angle(box->localRotation(), Quaternion::Euler(0, 0, 90)), 0.0f, 0.1f);
    Tap("/Jack/Button");
    Wait(1.6f);
    EXPECT_NEAR(Quaternion::Angle(box->localRotation(), Quaternion::Euler(0, 0, 180)), 0.0f, 0.1f)
        << "the quarter turns add up";
}

TEST_F(JackBoxTest, GateTable) {
    struct Case {
        bool inInteraction, cameraOn, counted;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inInteraction << c.cameraOn);
        Fresh();
        // Both screen points are taken while the gate is still open. The crank is then pressed by
        // hand below, because Grab would measure the centre again with the gate already set.
        centre = ScreenOf("/Jack/jack-in-the-box/Lever");
        const Vector2 button = ScreenOf("/Jack/Button");
        EventManager::inInteraction = c.inInteraction;
        CameraOn(c.cameraOn);
        angle = 0.0f;
        Pointer(AroundCrank(0), true);
        Circle(370);
        EXPECT_EQ(jack()->combination, (std::vector<int>{c.counted ? 1 : 0, 0, 0}));
        Release();
        Tap(button);
        EXPECT_EQ(Sounds("audio/ratchet.wav") > 0, c.counted);
        EXPECT_EQ(Sounds("audio/button.wav"), c.counted ? 1 : 0);
        // The single turn counted in the open case is a wrong combination, so that row also
        // expects the error sound.
        EXPECT_EQ(Sounds("audio/error.wav"), c.counted ? 1 : 0);
    }
}

// The gate closing while the crank is held (the phone's home screen, or the exit button)
// lets it go: it springs back, nothing is compared, and it can be grabbed again.
TEST_F(JackBoxTest, AHoldCutOffByTheGateIsDroppedAndTheCrankCanBeGrabbedAgain) {
    for (bool byCamera : {false, true}) {
        SCOPED_TRACE(byCamera ? "camera off" : "interaction left");
        Fresh();
        Grab();
        // One turn and a quarter, so that there is a count to clear and the crank stands away from
        // rest when the gate closes.
        Circle(450);
        EXPECT_EQ(jack()->combination, (std::vector<int>{1, 0, 0}));
        if (byCamera)
            CameraOn(false);
        else
            EventManager::inInteraction = false;
        // The pointer stays down and keeps moving, which gives the box frames in which to notice
        // the closed gate.
        Circle(30);
        EXPECT_EQ(jack()->lever, nullptr);
        EXPECT_EQ(jack()->combination, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(jack()->leverRotation, 0.0f);
        // The lever is already dropped here, so lifting the pointer must not trigger a comparison.
        Release();
        Wait(0.6f);
        EXPECT_NEAR(Quaternion::Angle(crank()->localRotation(), Quaternion::identity), 0.0f, 0.1f);
        if (byCamera)
            CameraOn(true);
        else
            EventManager::inInteraction = true;
        Frames(1, kDt);
        EXPECT_EQ(Sounds("audio/error.wav"), 0) << "nothing compared";
        Grab();
        Circle(370);
        EXPECT_EQ(jack()->combination, (std::vector<int>{1, 0, 0}));
        Release();
        EXPECT_EQ(Sounds("audio/error.wav"), 1);
    }
}

TEST_F(JackBoxTest, ACrankGrabbedOnItsWayBackStopsReturningAndCountsFromRest) {
    Grab();
    Circle(90);
    Release();
    // Long enough for the return to be under way and too short for it to end, which the assertion
    // below confirms.
    Wait(0.1f);
    ASSERT_TRUE(TweenManager::IsTweening(crank()));
    Grab();
    EXPECT_FALSE(TweenManager::IsTweening(crank()));
    Circle(6);
    EXPECT_NEAR(jack()->leverRotation, 6.0f, 0.05f) << "no jump from where the crank was caught";
    EXPECT_EQ(jack()->lastRotDir, 1.0f);
    // With the 6 degrees before it this makes 370, one full turn counted from rest and not from
    // where the crank was caught.
    Circle(364);
    EXPECT_EQ(jack()->combination, (std::vector<int>{1, 0, 0}));
    Wait(0.6f);
    // 370 degrees clockwise leaves the pitch at 720 - 370 = 350. A return still running would have
    // pulled it back to rest during the wait.
    EXPECT_NEAR(jack()->crankPitch(), 350.0f, 0.05f) << "still held: the return does not run";
}

TEST_F(JackBoxTest, MissingPartsAndAShortCombinationAreLoggedAndTheBoxIsInert) {
    struct Case {
        const char* name;
        void (*change)(GameObject&);
        const char* logged;
    };
    const Case cases[] = {
        {"no box",
         [](GameObject& jack) {
             jack.transform()->Find("jack-in-the-box")->gameObject()->name = "Box";
         },
         "/Jack: JackBox has no child \"jack-in-the-box\"; the box does nothing"},
        {"no button",
         [](GameObject& jack) {
             jack.transform()->Find("Button/Button")->gameObject()->name = "Cap";
         },
         "/Jack: JackBox has no child \"Button/Button\"; the box does nothing"},
        {"short combination",
         [](GameObject& jack) {
             jack.GetComponent<JackBox>()->correctCombination = {2, -1};
         },
         "/Jack: JackBox correctCombination has 2 entries, not 3; the box does nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh(c.change);
        // The first case renames the box, which changes the path of the crank. The pointer must
        // still land on the real crank, or the silence below would prove nothing.
        crankPath =
            Find("/Jack/jack-in-the-box") ? "/Jack/jack-in-the-box/Lever" : "/Jack/Box/Lever";
        EXPECT_TRUE(Logged(c.logged));
        Grab();
        Circle(370);
        Release();
        Tap("/Jack/Button");
        EXPECT_EQ(Recorder::Count("sound"), 0);
        EXPECT_EQ(jack()->combination, (std::vector<int>{0, 0, 0}));
    }
}

}  // namespace quill::testing
