/*
 * Plays camera feeds against a headless backend and checks what they report before, during and
 * after streaming. A test asks for permission through DeviceCamera, creates a CameraFeed by device
 * name, plays it and reads its size, pixels and log lines. The backend is set through static calls
 * and so outlives a single test, which is why the fixture resets it before and after each one.
 */
#include <memory>

#include "../engine/EngineTestSupport.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/DeviceCamera.h"
#include "platform/devicecam/HeadlessCameraBackend.h"

namespace quill::platform::testing {

namespace {

class DeviceCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Null brings back the default backend, whose two cameras the first test lists.
        DeviceCamera::SetBackend(nullptr);
    }
    void TearDown() override {
        DeviceCamera::SetBackend(nullptr);
        EngineTest::TearDown();
    }
    static void Use(HeadlessCameraBackend::Settings settings) {
        // Replaces the backend for the rest of the test; TearDown takes it out again.
        DeviceCamera::SetBackend(std::make_unique<HeadlessCameraBackend>(std::move(settings)));
    }
};

}  // namespace

TEST_F(DeviceCameraTest, HeadlessOffersABackAndAFrontCamera) {
    const auto devices = DeviceCamera::devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].name, "Back Camera");
    EXPECT_FALSE(devices[0].isFrontFacing);
    EXPECT_EQ(devices[1].name, "Front Camera");
    EXPECT_TRUE(devices[1].isFrontFacing);
    EXPECT_TRUE(DeviceCamera::Find("Front Camera"));
    // Names must match exactly, including upper and lower case.
    EXPECT_FALSE(DeviceCamera::Find("front camera"));
}

TEST_F(DeviceCameraTest, AFeedStreamsOnlyWithThePermission) {
    CameraFeed feed("Front Camera");
    EXPECT_FALSE(DeviceCamera::permissionGranted());
    feed.Play();
    EXPECT_FALSE(feed.isPlaying());
    EXPECT_TRUE(Logged("CameraFeed: no permission to use the camera (Front Camera)"));

    DeviceCamera::RequestPermission();
    EXPECT_TRUE(DeviceCamera::permissionGranted());
    feed.Play();
    EXPECT_TRUE(feed.isPlaying());

    // The backend is swapped before the new request, so that the request meets the refusal; the
    // grant given earlier must not survive it.
    Use({.refusePermission = true});
    DeviceCamera::RequestPermission();
    EXPECT_FALSE(DeviceCamera::permissionGranted());
    CameraFeed refused("Front Camera");
    refused.Play();
    EXPECT_FALSE(refused.isPlaying());
}

TEST_F(DeviceCameraTest, APlayingFeedReportsItsStream) {
    DeviceCamera::RequestPermission();
    CameraFeed feed("Front Camera");
    // Before it streams: a small placeholder, so that a width ÷ height ratio stays finite.
    EXPECT_EQ(feed.width(), 16);
    EXPECT_EQ(feed.height(), 16);
    EXPECT_EQ(feed.pixels().size(), 16u * 16u * 4u);
    feed.Play();
    EXPECT_EQ(feed.width(), 640);
    EXPECT_EQ(feed.height(), 480);
    EXPECT_EQ(feed.videoRotationAngle(), 270);
    EXPECT_FALSE(feed.videoVerticallyMirrored());
    feed.Stop();
    EXPECT_FALSE(feed.isPlaying());

    // The name is filled in without a call to Play.
    CameraFeed first;  // no name: the platform's first device
    EXPECT_EQ(first.deviceName(), "Back Camera");
}

TEST_F(DeviceCameraTest, ThePictureChangesOverTime) {
    DeviceCamera::RequestPermission();
    CameraFeed feed("Back Camera");
    feed.Play();
    Frames(1, 0.25f);
    // A copy, so the next frame cannot alter what it is compared with.
    const std::vector<std::uint8_t> before = feed.pixels();
    ASSERT_EQ(before.size(), 1280u * 720u * 4u);
    EXPECT_EQ(before[3], 255);  // opaque
    Frames(1, 0.25f);
    EXPECT_NE(feed.pixels(), before);
}

TEST_F(DeviceCameraTest, OneFeedPerDeviceAtATime) {
    DeviceCamera::RequestPermission();
    // Held by pointer so that it can be destroyed while the other two feeds live on.
    auto first = std::make_unique<CameraFeed>("Front Camera");
    CameraFeed second("Front Camera");
    CameraFeed other("Back Camera");
    first->Play();
    second.Play();
    other.Play();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    EXPECT_TRUE(Logged("CameraFeed: Front Camera is already streaming to another feed"));

    first.reset();  // a feed that goes away gives its device back
    // The earlier refusal does not linger: the same feed plays once the device is free.
    second.Play();
    EXPECT_TRUE(second.isPlaying());
}

TEST_F(DeviceCameraTest, FeedsOfMissingDevicesDoNotPlay) {
    DeviceCamera::RequestPermission();
    // An unknown name is accepted here; it is Play that fails and logs it.
    CameraFeed ghost("Side Camera");
    ghost.Play();
    EXPECT_FALSE(ghost.isPlaying());
    EXPECT_TRUE(Logged("CameraFeed: no camera device named 'Side Camera'"));

    Use({.cameras = {}});  // a device without cameras
    DeviceCamera::RequestPermission();
    CameraFeed none;
    EXPECT_EQ(none.deviceName(), "");
    none.Play();
    EXPECT_FALSE(none.isPlaying());
}

}  // namespace quill::platform::testing
