/*
 * Turns a door handle with simulated drags and checks the combination lock behind it. A drag that
 * reaches the end stop records 1 for up or -1 for down, and the handle then lets go by itself, so
 * one grab gives at most one entry. Every fifth entry the five are compared: the right ones raise
 * the door's event, wrong ones make the handle bounce and the door rattle. Nearly everything
 * depends on the gate, zoomed in with the world camera on, and on waiting until the handle is
 * ready again.
 */
#include <string>
#include <vector>

#include "PuzzleTestSupport.h"
#include "platform/math/MathTestSupport.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/DoorHandle.h"

namespace quill::testing {

using namespace platform;

class DoorHandleTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Fresh();
    }
    // Loading the scene creates a new handle, so its settings are written after that, and `at` is
    // measured last, once the view is zoomed in.
    void Fresh(float sensitivity = 1.0f, float maxAngle = 45.0f) {
        Reload("door_handle.json");
        handle()->sensitivity = sensitivity;
        handle()->maxAngle = maxAngle;
        Zoom();
        at = ScreenOf("/Door/Handle");
    }
    DoorHandle* handle() { return Find("/Door/Handle")->GetComponent<DoorHandle>(); }
    Transform* pose() { return Find("/Door/Handle")->transform(); }
    Transform* door() { return Find("/Door")->transform(); }

    // Grabs the handle and moves the pointer by `screens` of the screen height (up is
    // positive) over ten frames, then lets go unless told to hold.
    void Turn(float screens, bool letGo = true) {
        Pointer(at, true);
        // Ten steps rather than one jump: half a screen at sensitivity 1 turns the handle 5
        // degrees a frame.
        for (int i = 1; i <= 10; ++i)
            Pointer({at.x, at.y + screens * static_cast<float>(Screen::height()) *
                                      static_cast<float>(i) / 10.0f});
        if (letGo) Pointer({at.x, at.y + screens * static_cast<float>(Screen::height())}, false);
    }
    // Where the handle is on the screen, found while the camera is on.
    Vector2 at;

    // Half a screen is 50 degrees, past the stop at 45, so each turn is certain to record with the
    // default settings.
    void Enter(const std::vector<int>& entries) {
        for (int entry : entries) {
            Turn(entry > 0 ? 0.5f : -0.5f);
            Wait(0.6f);  // past a wrong bounce
        }
    }
};

// 100 degrees a screen at sensitivity 1: the stop at 45 is 0.45 of the screen away.
TEST_F(DoorHandleTest, ADragRecordsAnEntryOnlyAtTheEndStopAndOnlyOneAGrab) {
    struct Case {
        const char* what;
        float sensitivity, maxAngle, screens;
        int entry;  // 0: none
    };
    // The turn asked for is screens x 100 x sensitivity: 0.25 at double sensitivity is 50 degrees
    // and passes 45, 0.5 at half is 25 and does not, and 0.25 still passes a stop at 20. The 0.95
    // drag asks for 95 degrees, over twice the stop, and must give a single entry.
    const Case cases[] = {
        {"up to the stop", 1, 45, 0.5f, 1},
        {"down to the stop", 1, 45, -0.5f, -1},
        {"up short of the stop", 1, 45, 0.4f, 0},
        {"down short of the stop", 1, 45, -0.4f, 0},
        {"twice as sensitive reaches it sooner", 2, 45, 0.25f, 1},
        {"half as sensitive does not", 0.5f, 45, 0.5f, 0},
        {"a nearer stop", 1, 20, -0.25f, -1},
        {"one long drag up and down again", 1, 45, 0.95f, 1},
    };
    for (const Case& c : cases) {
        Fresh(c.sensitivity, c.maxAngle);
        Turn(c.screens);
        EXPECT_EQ(handle()->combination[0], c.entry) << c.what;
        EXPECT_EQ(handle()->combinationIndex, c.entry ? 1 : 0) << c.what;
        EXPECT_EQ(Sounds("audio/turn.wav"), c.entry ? 1 : 0) << c.what;
        EXPECT_FALSE(handle()->dragging) << c.what;
        // The target returns to zero at once, while the visible pose needs the wait below to
        // follow.
        EXPECT_EQ(handle()->targetRot.z, 0.0f) << c.what << ": springs back on release";
        Wait(0.5f);
        EXPECT_TRUE(test::SameRotation(pose()->localRotation(), Quaternion::identity)) << c.what;
    }

    // A long drag down after an up entry: the handle let go at the stop and records nothing more.
    Fresh();
    // Five degrees a step: ten steps go up past the stop, and the twenty that follow end as far
    // below the starting point.
    const float step = 0.05f * static_cast<float>(Screen::height());
    Pointer(at, true);
    for (int i = 1; i <= 10; ++i) Pointer({at.x, at.y + step * static_cast<float>(i)});
    for (int i = 1; i <= 20; ++i) Pointer({at.x, at.y + step * static_cast<float>(10 - i)});
    Pointer({at.x, at.y - 10.0f * step}, false);
    EXPECT_EQ(handle()->combinationIndex, 1);
    // Still 0, the value of a place not yet written, so the way down left nothing behind.
    EXPECT_EQ(handle()->combination[1], 0);

    // Pressed beside the handle, the drag turns nothing.
    Fresh();
    // Makes the same upward travel as a drag that records, so only the place of the press can be
    // the reason that nothing is counted.
    Pointer({at.x + 200.0f, at.y}, true);
    for (int i = 1; i <= 10; ++i) Pointer({at.x + 200.0f, at.y + step * static_cast<float>(i)});
    Pointer({at.x + 200.0f, at.y + 10.0f * step}, false);
    EXPECT_EQ(handle()->combinationIndex, 0);
}

TEST_F(DoorHandleTest, WhileHeldTheHandleShowsItsTurnAndADragLetGoSpringsBack) {
    Turn(0.3f, false);
    EXPECT_TRUE(handle()->dragging);
    // 0.3 of the screen is 30 degrees, and turning up is negative about z.
    EXPECT_NEAR(handle()->targetRot.z, -30.0f, 0.01f);
    EXPECT_TRUE(test::SameRotation(pose()->localRotation(), Quaternion::Euler(0, 0, -30)));
    Pointer(at, false);
    // One frame after the release the handle must still be off its rest position by more than a
    // degree.
    Frames(1, kDt);
    EXPECT_GT(Quaternion::Angle(pose()->localRotation(), Quaternion::identity), 1.0f)
        << "eases back, not a jump";
    Wait(0.3f);
    EXPECT_LT(Quaternion::Angle(pose()->localRotation(), Quaternion::identity), 0.1f);
}

// Five entries are judged; the next attempt overwrites from index 0 without clearing.
TEST_F(DoorHandleTest, TheFifthEntryIsComparedAndTheSixthStartsAgainAtIndexZero) {
    struct Case {
        const char* what;
        std::vector<int> entries;
        bool solved;
        int wrong;
    };
    // The right entries are 1, 1, -1, 1, -1. In the last case they are entries 7 to 11, but
    // judging happens after 5 and after 10, so they are split over two attempts and both completed
    // attempts are wrong.
    const Case cases[] = {
        {"right", {1, 1, -1, 1, -1}, true, 0},
        {"four right are not judged", {1, 1, -1, 1}, false, 0},
        {"last one wrong", {1, 1, -1, 1, 1}, false, 1},
        {"wrong, then right", {-1, -1, -1, -1, -1, 1, 1, -1, 1, -1}, true, 1},
        {"the right five one entry late are not judged together",
         {1, 1, 1, 1, 1, -1, 1, 1, -1, 1, -1},
         false,
         2},
    };
    for (const Case& c : cases) {
        Fresh();
        Enter(c.entries);
        EXPECT_EQ(handle()->solved, c.solved) << c.what;
        EXPECT_EQ(Said("door open"), c.solved ? 1 : 0) << c.what;
        EXPECT_EQ(Sounds("audio/right.wav"), c.solved ? 1 : 0) << c.what;
        EXPECT_EQ(Sounds("audio/wrong.wav"), c.wrong) << c.what;
        // The turn sound belongs to the entry, not to the verdict, so it is heard for right and
        // wrong ones alike.
        EXPECT_EQ(Sounds("audio/turn.wav"), static_cast<int>(c.entries.size())) << c.what;
    }

    Fresh();
    Enter({1, 1, 1, 1, 1});
    // The index goes back to 0 as soon as a wrong attempt is judged, while the old entries stay
    // until they are overwritten.
    EXPECT_EQ(handle()->combinationIndex, 0);
    Turn(-0.5f);
    EXPECT_EQ(handle()->combination, (std::vector<int>{-1, 1, 1, 1, 1})) << "not cleared";
    EXPECT_EQ(handle()->combinationIndex, 1);
}

TEST_F(DoorHandleTest, AWrongAttemptBouncesPastTheMiddleAndRattlesTheDoorBackToRest) {
    Enter({1, 1, 1, 1});
    // Turning up is negative, so +5 lies on the other side of the middle.
    Turn(0.5f);  // the fifth entry, up: bounces to +5
    EXPECT_TRUE(TweenManager::IsTweening(pose()));
    EXPECT_TRUE(TweenManager::IsTweening(door()));
    Frames(3, kDt);
    // Euler angles read from 0 to 360, so a swing towards -3 shows as a value near 357.
    EXPECT_GT(door()->localEulerAngles().y, 300.0f) << "swung towards -3";
    // Stops on the frame the bounce ends, before the spring-back hides the +5. The limit of 40
    // frames makes a bounce that never ends fail instead of hanging the test.
    for (int i = 0; i < 40 && TweenManager::IsTweening(pose()); ++i) Frames(1, kDt);
    EXPECT_TRUE(test::SameRotation(pose()->localRotation(), Quaternion::Euler(0, 0, 5)));
    // A yoyo with an even number of loops finishes where it began, so the door is back at rest.
    EXPECT_TRUE(test::SameRotation(door()->localRotation(), Quaternion::identity))
        << "6 yoyo loops";
    Wait(0.5f);
    EXPECT_LT(Quaternion::Angle(pose()->localRotation(), Quaternion::identity), 0.1f)
        << "then springs back";

    Fresh();
    // The mirror image: a last entry downwards bounces to -5.
    Enter({-1, -1, -1, -1});
    Turn(-0.5f);
    for (int i = 0; i < 40 && TweenManager::IsTweening(pose()); ++i) Frames(1, kDt);
    EXPECT_TRUE(test::SameRotation(pose()->localRotation(), Quaternion::Euler(0, 0, -5)));
}

TEST_F(DoorHandleTest, NothingMovesOrCountsWhileTheGateIsShutAndASolvedHandleKeepsItsPose) {
    Turn(0.3f, false);
    Zoom(false);
    // Taken after the zoom is lost, with the handle some 30 degrees off its rest position.
    const Quaternion held = pose()->localRotation();
    Pointer(at, false);
    Wait(0.5f);
    EXPECT_TRUE(test::SameRotation(pose()->localRotation(), held)) << "not even the spring-back";
    Turn(0.5f);
    EXPECT_EQ(handle()->combinationIndex, 0);
    // Raises the interaction flag again with the camera off, so the camera alone is what blocks
    // this drag.
    EventManager::inInteraction = true;
    CameraOn(false);
    Turn(0.5f);
    EXPECT_EQ(handle()->combinationIndex, 0) << "the world camera off";
    // Both conditions hold again, and the handle finally makes the return it could not make while
    // the gate was shut.
    CameraOn(true);
    Wait(0.5f);
    EXPECT_LT(Quaternion::Angle(pose()->localRotation(), Quaternion::identity), 0.1f);

    Enter({1, 1, -1, 1});
    // Holds on at the fifth entry: the lock is judged when the stop is reached, not when the
    // handle is let go.
    Turn(-0.5f, false);
    ASSERT_TRUE(handle()->solved);
    const Quaternion solved = pose()->localRotation();
    EXPECT_GT(Quaternion::Angle(solved, Quaternion::identity), 30.0f) << "held near its stop";
    Pointer(at, false);
    // Neither time nor another full turn may move a solved handle, and the door's event is not
    // raised again.
    Wait(1);
    Turn(0.5f);
    EXPECT_TRUE(test::SameRotation(pose()->localRotation(), solved));
    EXPECT_EQ(Said("door open"), 1);
}

}  // namespace quill::testing
