/*
 * Exercises the player through the shared world: looking, walking, heartbeat and flashlight. Input
 * or a direct call goes in, frames are run to let the player act on it, and the results are read
 * from transforms, component values, signals and the recorder of sounds and haptics. Look angles
 * are the central state: drags, LookAt and MoveTo write them, and the following frame passes them
 * on to body and head. Frames are 0.1 s long unless a test gives another length, so expected times
 * follow from frame counts.
 */
#include "ExplorationTestSupport.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/Scene.h"
#include "platform/render/Light.h"
#include "platform/ui/EventSystem.h"

namespace quill::testing {

using namespace platform;

using PlayerLook = ExplorationTest;
using PlayerMove = ExplorationTest;
using PlayerHeart = ExplorationTest;
using PlayerFlashlight = ExplorationTest;

// DragLook is a static calculation, so it is tested without a scene.
TEST(PlayerDragLook, TurnsByTheDragTimesTheGainWithinTheLimits) {
    struct Case {
        Vector3 from;
        Vector3 pointer;
        Vector2 max;
        Vector3 expected;
    };
    const Vector3 start(0.5f, 0.5f, 0.0f);
    // The turn is the drag in hundredths of the screen times the gain: 0.01 across at gain 40
    // gives 40 degrees of yaw. Moving up gives negative pitch, so 0.01 at gain 60 is -60. max.x
    // limits yaw and max.y pitch: 0.02 across asks for 80 and gets 60, and 0.1 down asks for 600
    // and gets 360. A limit of -1 means none. The last case shows that the turn is added to the
    // starting angles and that z is kept.
    const Case cases[] = {
        {{0, 0, 0}, {0.51f, 0.5f, 0}, {60, 360}, {0, 40, 0}},
        {{0, 0, 0}, {0.52f, 0.5f, 0}, {60, 360}, {0, 60, 0}},
        {{0, 0, 0}, {0.45f, 0.5f, 0}, {60, 360}, {0, -60, 0}},
        {{0, 0, 0}, {0.52f, 0.5f, 0}, {-1, 360}, {0, 80, 0}},
        {{0, 0, 0}, {0.5f, 0.51f, 0}, {60, 360}, {-60, 0, 0}},
        {{0, 0, 0}, {0.5f, 0.4f, 0}, {60, 360}, {360, 0, 0}},
        {{0, 0, 0}, {0.5f, 0.4f, 0}, {60, 45}, {45, 0, 0}},
        {{10, 20, 5}, {0.505f, 0.5f, 0}, {60, 360}, {10, 40, 5}},
    };
    for (const Case& c : cases) {
        const Vector3 look = Player::DragLook(c.from, start, c.pointer, {40, 60}, c.max);
        EXPECT_NEAR(look.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(look.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(look.z, c.expected.z, 1e-3f);
    }
}

TEST_F(PlayerLook, LookAnglesStartFromTheBodyAndTurnBodyHeadAndLight) {
    Load(World("", R"("sensitivity": [1, 1], "lookRotationMax": [-1, 80], "canLook": true)"));
    // Set before the first frame, because that is when the player takes its look angles from the
    // body.
    Find("/Player")->transform()->SetEulerAngles({0, 30, 0});
    Frames(1);
    EXPECT_NEAR(player()->lookRotation.y, 30.0f, 1e-3f);
    // The press fixes where the drag starts; the next call moves the pointer by 0.1 each way,
    // which is 10 degrees at a gain of 1. Yaw goes from 30 to 40 and pitch from 0 to 10.
    Pointer(0.5f, 0.5f, true);
    Pointer(0.6f, 0.4f, true);
    Pointer(0.6f, 0.4f, false);
    EXPECT_NEAR(player()->lookRotation.y, 40.0f, 1e-3f);
    EXPECT_NEAR(player()->lookRotation.x, 10.0f, 1e-3f);
    EXPECT_NEAR(Find("/Player")->transform()->eulerAngles().y, 40.0f, 1e-3f);
    // Yaw is put on the body and pitch on the head, while the flashlight gets both.
    EXPECT_NEAR(Find("/Player/POV")->transform()->localEulerAngles().x, 10.0f, 1e-3f);
    const Vector3 light = Find("/Player/flashlight")->transform()->eulerAngles();
    EXPECT_NEAR(light.x, 10.0f, 1e-3f);
    EXPECT_NEAR(light.y, 40.0f, 1e-3f);
}

TEST_F(PlayerLook, TheViewStaysWhileLookingIsBlocked) {
    // Each case runs in a fresh world and stops looking for a different reason.
    const std::pair<std::string, std::function<void()>> blocks[] = {
        {"in an interaction", [] { EventManager::Interaction(true); }},
        {"looking switched off", [] { Player::instance->ToggleLook(false); }},
        {"a UI control selected",
         [] { EventSystem::current()->SetSelectedGameObject(Engine::scene()->Find("/Icon")); }},
        {"the world camera off", [] { CameraController::instance->mainCam->SetEnabled(false); }},
    };
    for (auto& [what, block] : blocks) {
        Load(World("", R"("sensitivity": [1, 1], "canLook": true)"));
        Frames(1);
        Pointer(0.5f, 0.5f, true);
        // After the press: a press on nothing ends any selection.
        block();
        // Without the block this drag of 0.2 would ask for a turn of 20 degrees.
        Pointer(0.7f, 0.5f, true);
        EXPECT_NEAR(player()->lookRotation.y, 0.0f, 1e-3f) << what;
        Pointer(0.7f, 0.5f, false);
        // Ends the selection made by the third case so that it cannot affect the one after it.
        EventSystem::current()->SetSelectedGameObject(nullptr);
    }
}

TEST_F(PlayerLook, ZeroLookAnglesLeaveTheBodyAsItIs) {
    Load(World());
    Frames(1);
    // Turned from outside while the look angles are still zero. Zero counts as nothing to apply,
    // so the following frames must not turn the body back.
    Find("/Player")->transform()->SetEulerAngles({0, 90, 0});
    Frames(2);
    EXPECT_NEAR(Find("/Player")->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PlayerLook, LookAtTurnsTheHeadAndTheNextFrameTheBody) {
    Load(World(R"({ "name": "Target", "transform": { "position": [1, 2.6, 1] } })"));
    Frames(1);
    // The target is offset by (1, 1, 1) from the player at height 1.6. Yaw is therefore 45, and
    // pitch is -atan(1 / sqrt 2), about -35.264, negative for up.
    player()->LookAt(Find("/Target")->transform());
    EXPECT_NEAR(player()->lookRotation.x, -35.264f, 1e-2f);
    EXPECT_NEAR(player()->lookRotation.y, 45.0f, 1e-2f);
    Frames(1);
    EXPECT_NEAR(Find("/Player")->transform()->eulerAngles().y, 45.0f, 1e-2f);
    // A transform reports angles from 0 to 360, so the negative pitch reads as 324.736.
    EXPECT_NEAR(Find("/Player/POV")->transform()->localEulerAngles().x, 360.0f - 35.264f, 1e-2f);

    // Takes effect at once: no frame is run before the checks.
    player()->ResetCamera();
    EXPECT_NEAR(player()->lookRotation.sqrMagnitude(), 0.0f, 1e-6f);
    EXPECT_TRUE(Find("/Player/POV")->transform()->rotation() == Quaternion::identity);
}

TEST_F(PlayerLook, MoveToJumpsAndTakesTheTargetsRotation) {
    Load(World(
        R"({ "name": "Spot", "transform": { "position": [2, 0.5, 3], "rotation": [0, -90, 0] } })"));
    Frames(1);
    player()->MoveTo(Find("/Spot")->transform());
    // Unlike level placement, the height is taken from the target too, 0.5 here.
    EXPECT_TRUE(Find("/Player")->transform()->position() == Vector3(2, 0.5f, 3));
    EXPECT_NEAR(player()->lookRotation.y, -90.0f, 1e-3f) << "read from a transform as ±180";
}

TEST_F(PlayerLook, TheFirstDragFromAStartLookingUpAndLeftDoesNotSnap) {
    Load(World("", R"("sensitivity": [1, 1], "lookRotationMax": [60, 70], "canLook": true)"));
    Find("/Player")->transform()->SetEulerAngles({-20, -30, 0});
    Frames(1);
    EXPECT_NEAR(player()->lookRotation.x, -20.0f, 1e-3f);
    EXPECT_NEAR(player()->lookRotation.y, -30.0f, 1e-3f);
    // Written by the level's placement as the transform gives them, 0–360.
    player()->lookRotation = {340, 330, 0};
    // The angles just written, 340 and 330, mean -20 and -30. Used as they are, they would exceed
    // the limits of 60 and 70 and the view would jump. Brought into the signed range first, the
    // drag of 0.01 adds one degree of yaw, from -30 to -29.
    Pointer(0.5f, 0.5f, true);
    Pointer(0.51f, 0.5f, true);
    Pointer(0.51f, 0.5f, false);
    EXPECT_NEAR(player()->lookRotation.x, -20.0f, 1e-3f);
    EXPECT_NEAR(player()->lookRotation.y, -29.0f, 1e-3f);
    EXPECT_NEAR(Find("/Player/POV")->transform()->localEulerAngles().x, 340.0f, 1e-3f);
}

TEST_F(PlayerLook, TheInteractionSignalSubscriptionGoesWithThePlayer) {
    Load(World());
    Frames(1);
    // The player is the sole subscriber in this world, so the count shows directly whether its
    // subscription is gone.
    EXPECT_EQ(EventManager::OnInteraction.Count(), 1u);
    EventManager::Interaction(true);
    EXPECT_TRUE(player()->inInteraction);
    Destroy(Find("/Player"));
    // The destruction is given a frame to complete before counting.
    Frames(1);
    EXPECT_EQ(EventManager::OnInteraction.Count(), 0u);
    // Sent with nobody subscribed, to show that the signal no longer reaches the destroyed player.
    EventManager::Interaction(false);
}

// Walks from the origin along x; frames of 0.05 s.
struct Walk {
    float distance;
    float speed;      // given to MoveAt
    float moveSpeed;  // the player's own
    float seconds;    // walk time
    // Expected footsteps: whole units of distance, at least one. 3.6 gives 3, and both 0.5 and 0
    // give 1.
    int steps;
};

TEST_F(PlayerMove, WalksStepsAndEndsAsTheDistanceAndSpeedSay) {
    // Walk time is distance over the speed in effect: 3.6 / 1.2 is 3 s. A speed of zero or below
    // falls back to the player's own, and if that is unusable too, to 1.
    const Walk walks[] = {
        {3.6f, 1.2f, 1.0f, 3.0f, 3},   // the worked example
        {4.0f, -1.0f, 2.0f, 2.0f, 4},  // -1: the player's own speed
        {0.5f, 1.0f, 1.0f, 0.5f, 1},   // shorter than a unit: one step, and it ends
        {0.0f, 1.0f, 1.0f, 0.0f, 1},   // standing still
        {2.0f, 0.0f, 2.0f, 1.0f, 2},   // no usable speed: the player's own
        {2.0f, -3.0f, 0.0f, 2.0f, 2},  // none at all: one unit a second
    };
    for (const Walk& w : walks) {
        Load(World("", "\"moveSpeed\": " + std::to_string(w.moveSpeed)));
        Frames(1, 0.05f);
        // Drops what was recorded while the world started, so the counts below belong to this
        // walk.
        Recorder::Clear();
        int moved = 0;
        player()->onMoved.Subscribe(nullptr, [&moved] { ++moved; });
        player()->MoveAt({w.distance, 0.0f, 0.0f}, w.speed);
        EXPECT_TRUE(player()->isMoving);
        // Adding 0.5 rounds to the nearest frame, as the float division may land just under a
        // whole number: 3 s must give 60, not 59.
        const int walkFrames = static_cast<int>(w.seconds / 0.05f + 0.5f);
        // Stops one frame short of the end to prove that the walk isn't over early. The walk of
        // zero length has no such frame.
        if (walkFrames > 1) {
            Frames(walkFrames - 1, 0.05f);
            EXPECT_EQ(moved, 0) << w.distance << " at " << w.speed;
            EXPECT_TRUE(player()->isMoving);
        }
        // Two frames instead of one, leaving room for rounding in the summed frame times.
        Frames(2, 0.05f);
        EXPECT_EQ(moved, 1) << w.distance << " at " << w.speed;
        EXPECT_FALSE(player()->isMoving);
        EXPECT_EQ(Recorder::Count("haptic", "Soft"), w.steps);
        EXPECT_EQ(Recorder::Count("sound", "audio/step"), w.steps);
        EXPECT_NEAR(Find("/Player")->transform()->position().x, w.distance, 1e-4f);
        EXPECT_NEAR(Find("/Player")->transform()->position().y, 1.6f, 1e-5f);
        // Another 0.4 s for the camera to settle back to its resting height.
        Frames(8, 0.05f);
        EXPECT_NEAR(Find("/Camera Rig/Main Camera")->transform()->localPosition().y, 0.0f, 1e-5f);
    }
}

TEST_F(PlayerMove, TheHeadBobsOneWayPerStep) {
    Load(World());
    Frames(1, 0.05f);
    // Three steps in 3 s, so one step lasts a second, or 20 frames. The camera rises to 0.075
    // during the first and comes back to 0 during the second.
    player()->MoveAt({3.6f, 0.0f, 0.0f}, 1.2f);
    Transform* camera = Find("/Camera Rig/Main Camera")->transform();
    Frames(21, 0.05f);  // the end of the first step
    EXPECT_NEAR(camera->localPosition().y, 0.075f, 1e-3f);
    Frames(20, 0.05f);
    EXPECT_NEAR(camera->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(PlayerMove, AMoveIsRefusedWhileMovingIsOffOrAnotherMoveRuns) {
    Load(World());
    Frames(1, 0.05f);
    player()->ToggleMove(false);
    player()->MoveAt({2, 0, 0}, 1);
    EXPECT_FALSE(player()->isMoving);
    player()->ToggleMove(true);
    player()->MoveAt({2, 0, 0}, 1);
    Frames(5, 0.05f);
    // Asked for 0.25 s into a walk of 2 s. Had it been accepted, the player would not end at x =
    // 2.
    player()->MoveAt({-5, 0, 0}, 1);
    Frames(40, 0.05f);
    EXPECT_NEAR(Find("/Player")->transform()->position().x, 2.0f, 1e-4f);
}

TEST_F(PlayerMove, SilentStepsStillVibrate) {
    Load(World("", R"("footstepSounds": [])"));
    Frames(1, 0.05f);
    Recorder::Clear();
    // Two units at speed 2 take one second and two steps; 25 frames cover 1.25 s. The vibration
    // must not depend on there being a sound to play.
    player()->MoveAt({2, 0, 0}, 2);
    Frames(25, 0.05f);
    EXPECT_EQ(Recorder::Count("haptic", "Soft"), 2);
    EXPECT_EQ(Recorder::Count("sound", "audio/step"), 0);
}

TEST_F(PlayerHeart, ARaisedRateFallsByThreeAndGetsQuieter) {
    Load(World());
    Frames(1);
    AudioSource* heart = Find("/Player/heart")->GetComponent<AudioSource>();
    player()->ChangeHeartbeat(120);
    // A beat lowers the rate by 3 first and then derives the sound from the new rate: volume is
    // rate / 600 and pitch 1 + rate / 300. For 117 that is 0.195 and 1.39.
    const std::tuple<int, float, float> beats[] = {
        {117, 0.195f, 1.39f}, {114, 0.19f, 1.38f}, {111, 0.185f, 1.37f}};
    for (auto& [rate, volume, pitch] : beats) {
        player()->Heartbeat();
        EXPECT_EQ(player()->heartbeat, rate);
        EXPECT_NEAR(player()->heartbeatVolume, volume, 1e-5f);
        EXPECT_NEAR(heart->volume, volume, 1e-5f);
        EXPECT_NEAR(heart->pitch, pitch, 1e-5f);
    }
}

TEST_F(PlayerHeart, BelowSixtyOneTheBeatsGoOnSilently) {
    Load(World());
    Frames(1);
    // 62 is still high enough to fall, so the first beat ends at 59 and is audible at 59 / 600.
    // Later beats find a rate below 61, leave it alone and set the volume to 0.
    player()->ChangeHeartbeat(62);
    player()->Heartbeat();
    EXPECT_EQ(player()->heartbeat, 59);
    EXPECT_NEAR(player()->heartbeatVolume, 59.0f / 600.0f, 1e-6f);
    player()->Heartbeat();
    player()->Heartbeat();
    EXPECT_EQ(player()->heartbeat, 59);
    EXPECT_EQ(player()->heartbeatVolume, 0.0f);
}

TEST_F(PlayerHeart, BeatsRescheduleThemselvesInGameTime) {
    Load(World());
    Frames(1);
    Recorder::Clear();
    Frames(20);  // two seconds at the resting rate
    EXPECT_EQ(Recorder::Count("sound", "audio/beat.wav"), 2);
    // At half speed 20 frames cover one second of game time, so one beat is due instead of two.
    Time::SetTimeScale(0.5f);
    Recorder::Clear();
    Frames(20);
    EXPECT_EQ(Recorder::Count("sound", "audio/beat.wav"), 1);
}

TEST_F(PlayerHeart, ARateOfZeroOrBelowBeatsOnceASecond) {
    for (int rate : {0, -30}) {
        Load(World());
        Frames(1);
        player()->ChangeHeartbeat(rate);
        // Lets a beat scheduled at the earlier rate pass before counting starts.
        Frames(10);
        Recorder::Clear();
        Frames(10);
        EXPECT_EQ(Recorder::Count("sound", "audio/beat.wav"), 1) << rate;
        EXPECT_EQ(player()->heartbeatVolume, 0.0f);
    }
    // The interval is 60 / rate, 0.5 s for 120. That formula has no usable result for zero or
    // below, which is why those rates get one second.
    EXPECT_EQ(Player::BeatInterval(120), 0.5f);
}

TEST_F(PlayerFlashlight, OffAtFirstAndTogglingTellsTheNewState) {
    Load(World());
    Frames(1);
    std::vector<bool> told;
    player()->onToggleFlashlight.Subscribe(nullptr, [&told](bool on) { told.push_back(on); });
    EXPECT_FALSE(player()->flashlightOn());
    // The marker under the icon stays hidden because the flashlight is allowed at the start.
    EXPECT_FALSE(Find("/Icon/disabled")->activeSelf());
    player()->ToggleFlashlight();
    player()->ToggleFlashlight();
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(PlayerFlashlight, SwitchingOnFadesInFromBlack) {
    Load(World("", R"("flashlightColor": [1, 0.8, 0.6, 1])"));
    Frames(1);
    Light* light = Find("/Player/flashlight")->GetComponent<Light>();
    player()->Flashlight(true);
    // Black straight after the call, before a frame has run; 0.4 s later the fade has reached the
    // configured colour.
    EXPECT_TRUE(light->color == Color(0, 0, 0, 1));
    Frames(4);
    EXPECT_TRUE(light->color == Color(1, 0.8f, 0.6f, 1));
    Frames(28);  // into the flicker after 3 s
    EXPECT_LT(light->color.r, 1.0f);
    // One more second takes the light past the flicker and back to its full colour.
    Frames(10);
    EXPECT_TRUE(light->color == Color(1, 0.8f, 0.6f, 1));
}

TEST_F(PlayerFlashlight, PermissionSwitchesAsTheRulesSay) {
    Load(World());
    Frames(1);
    GameObject* marker = Find("/Icon/disabled");
    player()->Flashlight(true);
    // Withdrawing permission also switches a burning light off and shows the marker. While it is
    // withdrawn, toggling does nothing.
    player()->AllowFlashlight(false);
    EXPECT_FALSE(player()->flashlightOn());
    EXPECT_TRUE(marker->activeSelf());
    player()->ToggleFlashlight();
    EXPECT_FALSE(player()->flashlightOn());
    // The first call after a ban lifts it and hides the marker but leaves the light off. A second
    // call, made while the flashlight is already allowed, switches it on.
    player()->AllowFlashlight(true);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(player()->flashlightOn());
    player()->AllowFlashlight(true);
    EXPECT_TRUE(player()->flashlightOn());
}

TEST_F(PlayerFlashlight, TheReflectionsFollowTheLightWhileAllowed) {
    Load(World());
    Frames(1);
    GameObject* reflections = Find("/Stage/Lighting/Reflections");
    // On and then off, since the reflections have to be seen going off before switching on again
    // proves anything.
    player()->ToggleFlashlight();
    player()->ToggleFlashlight();
    EXPECT_FALSE(reflections->activeSelf());
    player()->ToggleFlashlight();
    EXPECT_TRUE(reflections->activeSelf());
    // With the flag cleared, switching the light off no longer touches the reflections, so they
    // stay as they were.
    GameManager::instance->reflections = false;
    player()->ToggleFlashlight();
    EXPECT_TRUE(reflections->activeSelf());
}

TEST_F(PlayerLook, DyingHappensOnce) {
    Load(World("", R"("ready": true)"));
    Frames(1);
    player()->Die();
    EXPECT_TRUE(player()->dead);
    EXPECT_FALSE(player()->ready);
    // Set back by hand as a probe: a second death that ran in full would clear it again.
    player()->ready = true;
    player()->Die();
    EXPECT_TRUE(player()->ready);
}

}  // namespace quill::testing
