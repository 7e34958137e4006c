/*
 * Checks the camera rig from its spring formula up to its presets and effects. The spring is
 * tested as a plain function; the rest loads a world with a player and a rig, changes targets or
 * settings, steps frames and reads the transform or camera back. Presets overwrite the live
 * offsets and speeds, and a speed of -1 stands for the value the rig was created with. Effects run
 * over time, so frames are counted to land before, on or after their end.
 */
#include "ExplorationTestSupport.h"
#include "platform/engine/CallbackList.h"
#include "platform/render/AnalogGlitch.h"
#include "platform/tween/TweenManager.h"

namespace quill::testing {

using namespace platform;

using CameraRig = ExplorationTest;
using CameraPresets = ExplorationTest;
using CameraEffects = ExplorationTest;

namespace {
// Component fields to be placed in the rig's JSON. The rig puts its own Default at index 0, so
// Examine becomes 1, Zoom 2 and Invert 3. Zoom is disabled, and Zoom and Invert leave out their
// speeds.
const std::string kPresets = R"("presets": [
    { "name": "Examine", "followOffset": [0, 1, -1], "lookOffset": [0, 0.5, 0], "followSpeed": 4, "lookSpeed": 1 },
    { "name": "Zoom", "followOffset": [0, 0.3, -0.4], "enabled": false },
    { "name": "Invert", "followOffset": [0, 1, 1] } ])";

std::string Target(const Vector3& at) {
    return R"({ "name": "Target", "transform": { "position": [)" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) + "] } }";
}
}  // namespace

TEST(CameraSpring, StepsAsTheCriticallyDampedSpring) {
    Vector3 velocity;
    // Stiffness 12, 0.1 s: smooth time 1/12, omega 24, x 2.4, e = 1 / 9.41344.
    Vector3 at = CameraController::SmoothDamp({0, 0, 0}, {1, 0, 0}, velocity, 12.0f, 0.1f);
    // The start is 1 unit away, and (1 + 2.4) / 9.41344 = 0.361 of that remains, which puts the
    // rig at 0.639.
    EXPECT_NEAR(at.x, 1.0f - 3.4f / 9.41344f, 1e-5f);
    // 57.6 is omega times x, 24 * 2.4, so the speed after the step is about 6.12.
    EXPECT_NEAR(velocity.x, 57.6f / 9.41344f, 1e-4f);
    // The velocity carries over from the first step; with it the second one lands near 0.935,
    // closer but still short of the target.
    at = CameraController::SmoothDamp(at, {1, 0, 0}, velocity, 12.0f, 0.1f);
    EXPECT_LT(at.x, 1.0f);
    EXPECT_GT(at.x, 0.9f);
}

// At speed 50 the formula alone would give about 1.5, beyond the target at 1. The step has to stop
// on the target and clear the velocity, or the next step would carry on past it.
TEST(CameraSpring, NeverStepsPastTheTarget) {
    Vector3 velocity(50, 0, 0);
    const Vector3 at = CameraController::SmoothDamp({0.9f, 0, 0}, {1, 0, 0}, velocity, 12, 0.1f);
    EXPECT_TRUE(at == Vector3(1, 0, 0));
    EXPECT_TRUE(velocity == Vector3::zero);
}

// Smooth time is one over the stiffness, which has no value at zero and no sense below it, so the
// position is returned unchanged.
TEST(CameraSpring, WithoutStiffnessTheRigStays) {
    for (float speed : {0.0f, -4.0f}) {
        Vector3 velocity(1, 0, 0);
        const Vector3 at =
            CameraController::SmoothDamp({2, 0, 0}, {5, 0, 0}, velocity, speed, 0.1f);
        EXPECT_TRUE(at == Vector3(2, 0, 0)) << speed;
    }
}

// The cameras are known as soon as the world is loaded; the targets are checked after a frame and
// fall back to the player's head.
TEST_F(CameraRig, FindsItsCamerasAndFollowsTheHeadByDefault) {
    Load(World());
    EXPECT_EQ(rig()->mainCam.get(), Find("/Camera Rig/Main Camera")->GetComponent<Camera>());
    EXPECT_EQ(rig()->frontCamera.get(),
              Find("/Camera Rig/Main Camera/Front Camera")->GetComponent<Camera>());
    Frames(1);
    EXPECT_EQ(rig()->followTarget.get(), Find("/Player/POV")->transform());
    EXPECT_EQ(rig()->lookTarget.get(), Find("/Player/POV")->transform());
}

// One frame is enough for any distance: (3, 2, 1) plus the offset (0, 1, 0) gives (3, 3, 1), and
// the jump to (-2, 0, 4) is followed just as fully.
TEST_F(CameraRig, SnapsAtAStiffnessOfAThousand) {
    Load(World(
        Target({3, 2, 1}), "",
        R"("followSpeed": 1000, "followOffset": [0, 1, 0], "followTarget": { "ref": "/Target" })"));
    Frames(1);
    EXPECT_TRUE(Find("/Camera Rig")->transform()->position() == Vector3(3, 3, 1));
    Find("/Target")->transform()->SetPosition({-2, 0, 4});
    Frames(1);
    EXPECT_TRUE(Find("/Camera Rig")->transform()->position() == Vector3(-2, 1, 4));
}

// The target's height jumps between 7, -3 and 12 while the rig stays at 1.6; x is still followed
// and has closed in on 3 after 30 frames.
TEST_F(CameraRig, AZeroAxisKeepsTheRigsOwnCoordinate) {
    Load(World(Target({3, 7, 1}), "",
               R"("followAxis": [1, 0, 1], "followTarget": { "ref": "/Target" })"));
    for (float height : {7.0f, -3.0f, 12.0f}) {
        Find("/Target")->transform()->SetPosition({3, height, 1});
        Frames(10);
        EXPECT_NEAR(Find("/Camera Rig")->transform()->position().y, 1.6f, 1e-6f);
    }
    EXPECT_NEAR(Find("/Camera Rig")->transform()->position().x, 3.0f, 1e-2f);
}

// A yaw of 90 degrees turns the offset (0, 0, -2) into (-2, 0, 0). Added to the target at x = 1
// this gives x = -1, behind the target's back.
TEST_F(CameraRig, ThirdPersonTurnsTheOffsetIntoTheTargetsFrame) {
    Load(World(
        R"({ "name": "Target", "transform": { "position": [1, 0, 0], "rotation": [0, 90, 0] } })",
        "",
        R"("thirdPerson": true, "followSpeed": 1000, "followOffset": [0, 0, -2], "followTarget": { "ref": "/Target" })"));
    Frames(1);
    const Vector3 at = Find("/Camera Rig")->transform()->position();
    EXPECT_NEAR(at.x, -1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

// The look target lies along +x from the head, so facing it means a yaw of 90.
TEST_F(CameraRig, TurnsTowardsTheLookPointAndCopiesItAtStiffnessZero) {
    Load(World(
        R"({ "name": "Target", "transform": { "position": [5, 1.6, 0], "rotation": [0, 30, 0] } })",
        "",
        R"("followSpeed": 12, "lookSpeed": 100, "followTarget": { "ref": "/Player/POV" }, "lookTarget": { "ref": "/Target" })"));
    Frames(1);
    EXPECT_NEAR(Find("/Camera Rig")->transform()->eulerAngles().y, 90.0f, 1e-2f);
    // With no follow stiffness the rig takes over the look target's own yaw of 30 instead of
    // facing its position.
    rig()->followSpeed = 0.0f;
    Frames(1);
    EXPECT_NEAR(Find("/Camera Rig")->transform()->eulerAngles().y, 30.0f, 1e-2f);
}

// Position and look point are both the head, so without the offset there would be no direction to
// look in. One unit ahead in the head's frame supplies it, and a yaw of -45 reads back as 315.
TEST_F(CameraRig, LooksThroughTheHeadAlongTheLookOffset) {
    Load(World("", "", R"("followSpeed": 1000, "lookSpeed": 100, "lookOffset": [0, 0, 1])"));
    Find("/Player")->transform()->SetEulerAngles({0, -45, 0});
    Frames(2);
    EXPECT_NEAR(Find("/Camera Rig")->transform()->eulerAngles().y, 315.0f, 1e-2f);
}

// Zeroing every look axis leaves a direction of length zero, from which no rotation can be made,
// so the yaw of 77 has to survive.
TEST_F(CameraRig, ANullLookDirectionLeavesTheRotation) {
    Load(World("", "", R"("followSpeed": 1000, "lookSpeed": 100, "lookAxis": [0, 0, 0])"));
    Find("/Camera Rig")->transform()->SetEulerAngles({0, 77, 0});
    Frames(2);
    EXPECT_NEAR(Find("/Camera Rig")->transform()->eulerAngles().y, 77.0f, 1e-3f);
}

// Three presets come from the scene and one is put in front of them. Its speed of -1 refers back
// to the creation value instead of copying it.
TEST_F(CameraPresets, DefaultIsBuiltFirstFromTheCreationValues) {
    Load(World("", "", R"("followOffset": [0, 1, -1], "lookOffset": [0, 0, 1], )" + kPresets));
    ASSERT_EQ(rig()->presets.size(), 4u);
    EXPECT_EQ(rig()->presets[0].name, "Default");
    EXPECT_TRUE(rig()->presets[0].followOffset == Vector3(0, 1, -1));
    EXPECT_TRUE(rig()->presets[0].lookOffset == Vector3(0, 0, 1));
    EXPECT_EQ(rig()->presets[0].followSpeed, -1.0f);
    EXPECT_EQ(rig()->currentPresetIndex(), 0);
}

TEST_F(CameraPresets, ByNameAppliesTheFirstExactMatch) {
    Load(World("", "", kPresets));
    rig()->ChangePreset("Examine");
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
    EXPECT_TRUE(rig()->followOffset == Vector3(0, 1, -1));
    EXPECT_TRUE(rig()->lookOffset == Vector3(0, 0.5f, 0));
    EXPECT_EQ(rig()->followSpeed, 4.0f);
    EXPECT_EQ(rig()->lookSpeed, 1.0f);
    // Wrong case, an unknown name and an empty one all leave the current preset and its speeds as
    // they are.
    for (const char* unknown : {"examine", "Nowhere", ""}) {
        rig()->ChangePreset(std::string(unknown));
        EXPECT_EQ(rig()->currentPresetIndex(), 1) << unknown;
        EXPECT_EQ(rig()->followSpeed, 4.0f);
    }
}

// Invert gives no speeds, so the live 99s go back to 10 and 2, the values from the scene.
TEST_F(CameraPresets, MinusOneSpeedsBringBackTheCreationValues) {
    Load(World("", "", R"("followSpeed": 10, "lookSpeed": 2, )" + kPresets));
    rig()->followSpeed = 99.0f;
    rig()->lookSpeed = 99.0f;
    rig()->ChangePreset("Invert");
    EXPECT_EQ(rig()->followSpeed, 10.0f);
    EXPECT_EQ(rig()->lookSpeed, 2.0f);
}

// From 0 the cycle goes to 1, skips the disabled 2, reaches 3 and wraps to 0. An index past the
// end, like 9, is ignored.
TEST_F(CameraPresets, CyclingSkipsDisabledPresetsAndWraps) {
    Load(World("", "", kPresets));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        rig()->ChangePreset(-1);
        seen.push_back(rig()->currentPresetIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 0, 1}));
    rig()->ChangePreset(2);
    EXPECT_EQ(rig()->currentPresetIndex(), 2) << "an explicit index applies a disabled preset";
    rig()->ChangePreset(9);
    EXPECT_EQ(rig()->currentPresetIndex(), 2);
}

// One press, held for a frame and released, advances by exactly one preset.
TEST_F(CameraPresets, TheDebugKeyCycles) {
    Load(World("", "", kPresets));
    Frames(1);
    Input::SetKey("F3", true);
    Frames(1);
    Input::SetKey("F3", false);
    Frames(1);
    EXPECT_EQ(rig()->currentPresetIndex(), 1);
}

TEST_F(CameraPresets, SceneCallsNameAPresetOrItsIndex) {
    Load(World("", "", kPresets));
    // A number is an index (-1 cycles), text a name; the engine tells them apart.
    const std::pair<Json, int> calls[] = {{"Invert", 3}, {1, 1},   {-1, 3}, {"Zoom", 2},
                                          {"x2", 2},     {"1", 2}, {9, 2}};
    for (auto& [arg, index] : calls) {
        CallbackBinding binding;
        binding.target = Ref<GameObject>(Find("/Camera Rig"));
        binding.component = "CameraController";
        binding.method = "ChangePreset";
        binding.arg.value = arg;
        binding.hasArg = true;
        CallbackList list;
        list.bindings.push_back(binding);
        list.Invoke();
        EXPECT_EQ(rig()->currentPresetIndex(), index) << arg.dump();
    }
}

// Each call starts from the initial offset, not the live one. From (0, 1, -1) a distance of 2
// gives (0, 3, -3); -1 then gives zero, where adding to the live offset would not.
TEST_F(CameraPresets, DistanceAddsToTheInitialOffset) {
    Load(World("", "", R"("followOffset": [0, 1, -1])"));
    rig()->CamDistance(2);
    EXPECT_TRUE(rig()->followOffset == Vector3(0, 3, -3));
    rig()->CamDistance(-1);
    EXPECT_TRUE(rig()->followOffset == Vector3(0, 0, 0));
}

// The new preset goes to the end of the list, so existing indices stay valid. Its speeds are left
// at -1.
TEST_F(CameraPresets, CreatePresetCarriesTheLiveOffsets) {
    Load(World());
    rig()->followOffset = {1, 2, 3};
    rig()->lookOffset = {0, 1, 0};
    rig()->CreatePreset();
    const CameraPreset& made = rig()->presets.back();
    EXPECT_EQ(made.name, "New Cam Preset");
    EXPECT_TRUE(made.followOffset == Vector3(1, 2, 3));
    EXPECT_TRUE(made.lookOffset == Vector3(0, 1, 0));
    EXPECT_EQ(made.followSpeed, -1.0f);
}

TEST_F(CameraEffects, AShakeWhileShakingIsIgnored) {
    Load(World());
    Frames(1);
    Transform* camera = Find("/Camera Rig/Main Camera")->transform();
    rig()->ShakeCamera(5, 1);
    EXPECT_TRUE(TweenManager::IsTweening(camera));
    // The number of running tweens shows whether the second shake added one.
    const int running = TweenManager::ActiveCount();
    rig()->ShakeCamera(5, 1);
    EXPECT_EQ(TweenManager::ActiveCount(), running);
    // Lets the first shake finish, 1.2 s in all, and the camera return to its rest rotation. Only
    // then does a missing tween prove that disableShake works.
    Frames(12);
    EXPECT_TRUE(camera->localRotation() == Quaternion::identity);
    rig()->disableShake = true;
    rig()->ShakeCamera(5, 1);
    EXPECT_FALSE(TweenManager::IsTweening(camera));
}

TEST_F(CameraEffects, DizzinessSwingsThreeDegreesAndEndsWhereItBegan) {
    Load(World());
    Frames(1);
    Camera* camera = rig()->mainCam.get();
    rig()->Dizziness(1.2f);
    Frames(4, 0.05f);  // the end of the first half-swing, 0.2 s in
    EXPECT_NEAR(camera->fieldOfView, 63.0f, 1e-3f);
    // Another 1.0 s brings the total to the full 1.2 s, where the view is back at 60.
    Frames(20, 0.05f);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
}

// The jump to 60 + 20 = 80 is immediate. Halfway through the 3 s, after 15 frames, half of it is
// left, and after 30 frames none.
TEST_F(CameraEffects, AnimateFovJumpsAndReturnsOverThreeSeconds) {
    Load(World());
    Frames(1);
    Camera* camera = rig()->mainCam.get();
    rig()->AnimateFOV(20);
    EXPECT_NEAR(camera->fieldOfView, 80.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(camera->fieldOfView, 60.0f, 1e-3f);
}

// The first glitch is due to stop at 1.0 s. The second starts at 0.5 s and asks for 2 s, but does
// not extend it: at 1.1 s the effect is off.
TEST_F(CameraEffects, TheFirstGlitchStopEndsTheEffect) {
    Load(World());
    Frames(1);
    auto* glitch = Find("/Camera Rig/Main Camera")->GetComponent<AnalogGlitch>();
    rig()->Glitch(1.0f);
    Frames(5);
    rig()->Glitch(2.0f);
    EXPECT_TRUE(glitch->enabled());
    Frames(6);
    EXPECT_FALSE(glitch->enabled());
}

}  // namespace quill::testing
