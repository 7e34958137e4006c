/*
 * Opens the camera app in the phone scene, with a face tracker and a selfie view on a second
 * canvas, and follows what its switches change elsewhere: fog, flashlight, exit button and the
 * front camera object. Some of that state is global, as is the device camera backend, so TearDown
 * removes a backend that a test has put in. Tracker tests turn the rig by hand with Pitch and
 * count ten frames as one second.
 */
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "core/EventManager.h"
#include "exploration/CameraController.h"
#include "exploration/EnvironmentManager.h"
#include "exploration/Player.h"
#include "phone/PhoneOS.h"
#include "phone/PhoneScene.h"
#include "phone/apps/AppCamera.h"
#include "phone/apps/FaceTracker.h"
#include "phone/apps/PhoneCamera.h"
#include "platform/devicecam/DeviceCamera.h"
#include "platform/devicecam/HeadlessCameraBackend.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill::testing {
namespace {

using namespace platform;

// Starts with a comma because it is appended to the objects that PhoneScene returns. Letters
// belong to points by index, A to p0 and C to p2. The selfie object starts inactive, so a test can
// install its own camera backend before showing it.
constexpr const char* kTracker = R"(,
    { "name": "Tracker Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "tracker", "rect": { "sizeDelta": [300, 300] },
        "components": [ { "type": "FaceTracker", "faceTrackerUI": { "ref": "frame", "component": "Image" },
                          "letters": ["A", "B", "C"], "interval": 1 } ],
        "children": [
          { "name": "frame", "rect": { "sizeDelta": [300, 300] }, "active": false,
            "components": [ { "type": "Image", "color": [1, 1, 1, 0.5] } ],
            "children": [ { "name": "letter", "rect": {}, "components": [ { "type": "Text" } ] } ] },
          { "name": "points", "rect": {}, "children": [
            { "name": "p0", "rect": {} }, { "name": "p1", "rect": {} }, { "name": "p2", "rect": {} } ] } ] },
      { "name": "selfie", "rect": { "sizeDelta": [300, 400] }, "active": false,
        "components": [ { "type": "RawImage" }, { "type": "AspectRatioFitter" }, { "type": "PhoneCamera" } ] } ] })";

class CameraAppTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(PhoneScene() + kTracker);
        Frames(1);
        PhoneOS::instance->RunApp("Camera");
        Frames(1);
        app = AppCamera::instance.get();
        ASSERT_NE(app, nullptr);
    }
    void TearDown() override {
        DeviceCamera::SetBackend(nullptr);
        GameTest::TearDown();
    }
    GameObject* FrontCamera() { return Find("/Camera Rig/Main Camera/Front Camera"); }
    Color IconColor() {
        return Find("/Canvas/Phone/Apps/Camera/camera_ui/controls/cam_flashlight_btn")
            ->GetComponent<Image>()
            ->color;
    }
    void Pitch(float degrees) {
        CameraController::instance->SetEnabled(false);  // hold the rig where the test puts it
        CameraController::instance->transform()->SetEulerAngles({degrees, 0.0f, 0.0f});
    }
    AppCamera* app = nullptr;
};

// The fog is compared exactly, without a float tolerance, so the room's values must come back
// unchanged. While the front camera is on, the fog ends at 3 instead of the room's 11. The
// flashlight is not restored in this way: switching back turns it on whatever it was before.
TEST_F(CameraAppTest, FrontCameraSwapsTheFogAndGivesItBackExactly) {
    const FogSettings room{true, Color(0.2f, 0.1f, 0.1f, 1.0f), 1.5f, 11.0f};
    EnvironmentManager::instance->ChangeFogSettings(room);
    Player::instance->Flashlight(false);
    const Color icon = IconColor();

    app->ToggleFrontCamera();
    EXPECT_TRUE(FrontCamera()->activeSelf());
    EXPECT_TRUE(Find("/Canvas/Phone/Apps/Camera/camera_ui/front")->activeSelf());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 3.0f);
    EXPECT_FALSE(Player::instance->flashlightOn());

    app->ToggleFrontCamera();
    EXPECT_FALSE(FrontCamera()->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Camera/camera_ui/front")->activeSelf());
    const FogSettings back = EnvironmentManager::CurrentFogSettings();
    EXPECT_EQ(back.fog, room.fog);
    EXPECT_EQ(back.fogColor, room.fogColor);
    EXPECT_EQ(back.fogStart, room.fogStart);
    EXPECT_EQ(back.fogEnd, room.fogEnd);
    EXPECT_TRUE(Player::instance->flashlightOn());  // on, though it was off before
    EXPECT_EQ(IconColor(), icon);                   // the switch does not touch the icon
}

TEST_F(CameraAppTest, FlashlightIconFollowsThePlayersToggle) {
    Player::instance->ToggleFlashlight();
    EXPECT_EQ(IconColor(), Color::white);
    Player::instance->ToggleFlashlight();
    EXPECT_EQ(IconColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

// Forbidding acts at once on a front camera already in use. Allowing it again does not bring it
// back: the last toggle has to switch it on, and would switch it off if it were already showing.
TEST_F(CameraAppTest, ForbiddingTheFrontCameraSwitchesBackAndRefusesIt) {
    GameObject* disabled =
        Find("/Canvas/Phone/Apps/Camera/camera_ui/controls/cam_switch_btn/disabled");
    app->ToggleFrontCamera();
    app->ToggleAllowFrontCamera(false);
    EXPECT_FALSE(FrontCamera()->activeSelf());
    EXPECT_TRUE(disabled->activeSelf());
    app->ToggleFrontCamera();
    EXPECT_FALSE(FrontCamera()->activeSelf());
    app->ToggleAllowFrontCamera(true);
    EXPECT_FALSE(disabled->activeSelf());
    app->ToggleFrontCamera();
    EXPECT_TRUE(FrontCamera()->activeSelf());
}

TEST_F(CameraAppTest, ExitButtonFollowsTheInteractionWhileTheAppShows) {
    GameObject* exit = Find("/Canvas/Phone/Apps/Camera/camera_ui/exit");
    EventManager::Interaction(true);
    EXPECT_TRUE(exit->activeSelf());
    app->ExitInteraction();
    EXPECT_FALSE(EventManager::inInteraction);
    EXPECT_FALSE(exit->activeSelf());

    PhoneOS::instance->RunApp("Notes");
    EventManager::Interaction(true);  // missed while the camera app is closed
    // activeSelf is the button's own flag and ignores inactive parents, so false means that the
    // app did not react, not merely that it is hidden.
    EXPECT_FALSE(exit->activeSelf());
}

// The range runs from -45 to -15 degrees with both ends left out. Angles read back as 0 to 360, so
// 330 becomes 330 - 360 = -30 and is tracked, 310 becomes -50 and is not, and 20 stays 20. Outside
// the range the points are hidden and the frame has its colour from the scene.
TEST_F(CameraAppTest, FaceTrackerTracksOnlyStrictlyInsideItsPitchRange) {
    app->ToggleFrontCamera();
    auto* tracker = Find("/Tracker Canvas/tracker")->GetComponent<FaceTracker>();
    Transform* points = Find("/Tracker Canvas/tracker/points")->transform();
    Transform* frame = Find("/Tracker Canvas/tracker/frame")->transform();
    struct Case {
        float pitch;  // as the rig's Euler angle reads back, 0–360
        float signedPitch;
        bool tracked;
    };
    const Case cases[] = {
        {330, -30, true}, {310, -50, false}, {350, -10, false}, {320, -40, true}, {20, 20, false}};
    for (const Case& c : cases) {
        Pitch(c.pitch);
        Frames(1);
        EXPECT_NEAR(tracker->camAngle(), c.signedPitch, 0.01f) << c.pitch;
        EXPECT_EQ(points->gameObject()->activeSelf(), c.tracked) << c.pitch;
        EXPECT_EQ(frame->gameObject()->GetComponent<Image>()->color,
                  c.tracked ? tracker->trackColor : Color(1, 1, 1, 0.5f))
            << c.pitch;
    }
    // The range is mapped to -1 at -45 and 1 at -15, so -30, halfway between, gives 0 and the
    // points lie over the frame.
    Pitch(330);
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(points->position(), frame->position()), 0.0f, 0.01f);  // v = 0
    EXPECT_FALSE(FaceTracker::InRange(-45.0f, tracker->trackAngleRange));  // both ends outside
    EXPECT_FALSE(FaceTracker::InRange(-15.0f, tracker->trackAngleRange));
    EXPECT_FLOAT_EQ(FaceTracker::SignedPitch(350.0f), -10.0f);
    EXPECT_FLOAT_EQ(FaceTracker::RangePosition(-45.0f, tracker->trackAngleRange), -1.0f);
    EXPECT_FLOAT_EQ(FaceTracker::RangePosition(-15.0f, tracker->trackAngleRange), 1.0f);
}

TEST_F(CameraAppTest, FaceTrackerShowsItsLettersInTurnAndStopsForGoodWhenDisabled) {
    app->ToggleFrontCamera();
    Pitch(330);
    Text* letter = Find("/Tracker Canvas/tracker/frame/letter")->GetComponent<Text>();
    std::string seen;
    // The text is read before each second is played, so seen holds the letters at 0, 1, 2 and 3 s.
    // The fourth second then moves on to B, which is why p1 is active after the loop.
    for (int second = 0; second < 4; ++second) {
        seen += letter->text;
        Frames(10);
    }
    EXPECT_EQ(seen, "ABCA");
    EXPECT_TRUE(Find("/Tracker Canvas/tracker/points/p1")->activeSelf());  // B, just shown
    EXPECT_FALSE(Find("/Tracker Canvas/tracker/points/p0")->activeSelf());

    GameObject* tracker = Find("/Tracker Canvas/tracker");
    tracker->SetActive(false);
    tracker->SetActive(true);
    // 25 frames are time for two more letters: a cycle still running would have reached A, and one
    // started afresh would show C.
    Frames(25);
    EXPECT_EQ(letter->text, "B");  // the cycle stopped
    EXPECT_FALSE(Find("/Tracker Canvas/tracker/frame")->activeSelf());
}

TEST_F(CameraAppTest, FaceTrackerWithTooFewLettersKeepsItsLastOneAndSaysSoOnce) {
    auto* tracker = Find("/Tracker Canvas/tracker")->GetComponent<FaceTracker>();
    tracker->letters = {"Q"};
    Text* letter = Find("/Tracker Canvas/tracker/frame/letter")->GetComponent<Text>();
    Log::Clear();
    // The first point has already shown A when the letters are replaced. The cycle passes p1 and
    // p2, which now have no letter, and returns to p0 after three seconds, so it takes more than
    // 30 frames to see Q.
    Frames(35);
    EXPECT_EQ(letter->text, "Q");  // the first point has its letter; the others keep it
    // Two points lack a letter, yet one line must be logged, not one per point. The comparison
    // below adds 1 for each line that matches.
    int reports = 0;
    for (const auto& line : Log::Lines())
        reports += line.find("1 letters for 3 points") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(CameraAppTest, SelfieViewStreamsOneFeedWhileShownAndFitsItsPicture) {
    GameObject* selfie = Find("/Tracker Canvas/selfie");
    selfie->SetActive(true);
    Frames(1);
    auto* view = selfie->GetComponent<PhoneCamera>();
    ASSERT_NE(view->feed(), nullptr);
    EXPECT_TRUE(view->feed()->isPlaying());
    const CameraDevice front = DeviceCamera::devices().back();
    EXPECT_EQ(view->feed()->deviceName(), front.name);
    EXPECT_EQ(selfie->GetComponent<RawImage>()->texture, view->feed()->textureId());
    // The cast makes this a float division; in integers a 4 by 3 picture would give 1 instead of
    // 1.33.
    EXPECT_FLOAT_EQ(selfie->GetComponent<AspectRatioFitter>()->aspectRatio,
                    static_cast<float>(view->feed()->width()) / view->feed()->height());
    selfie->SetActive(false);
    EXPECT_FALSE(view->feed()->isPlaying());
    selfie->SetActive(true);
    Frames(1);
    EXPECT_TRUE(view->feed()->isPlaying());
}

TEST_F(CameraAppTest, SelfieViewWithoutPermissionStaysEmpty) {
    HeadlessCameraBackend::Settings settings;
    settings.refusePermission = true;
    // The backend has to be in place before the view is shown. A refused permission still leaves a
    // feed object, so a feed that is not null does not mean there is a picture; isPlaying tells.
    DeviceCamera::SetBackend(std::make_unique<HeadlessCameraBackend>(settings));
    GameObject* selfie = Find("/Tracker Canvas/selfie");
    selfie->SetActive(true);
    Frames(3);
    const auto* view = selfie->GetComponent<PhoneCamera>();
    ASSERT_NE(view->feed(), nullptr);
    EXPECT_FALSE(view->feed()->isPlaying());
}

TEST_F(CameraAppTest, SelfieViewWithoutAFrontCameraMakesNoFeed) {
    HeadlessCameraBackend::Settings settings;
    // Unlike a refused permission, a missing front camera gives no feed at all: the view does not
    // fall back to the back camera, and its texture stays 0.
    settings.cameras.resize(1);  // the back camera only
    DeviceCamera::SetBackend(std::make_unique<HeadlessCameraBackend>(settings));
    GameObject* selfie = Find("/Tracker Canvas/selfie");
    selfie->SetActive(true);
    Frames(2);
    EXPECT_EQ(selfie->GetComponent<PhoneCamera>()->feed(), nullptr);
    EXPECT_EQ(selfie->GetComponent<RawImage>()->texture, 0);
}

}  // namespace
}  // namespace quill::testing
