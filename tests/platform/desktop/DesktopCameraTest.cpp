// The desktop's cameras without a webcam: the device folder is a temporary one, so nothing here
// depends on the machine having a camera.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "../engine/EngineTestSupport.h"
#include "platform/backend/desktop/DesktopCameraBackend.h"
#include "platform/backend/desktop/V4l2Capture.h"
#include "platform/devicecam/CameraFeed.h"
#include "platform/devicecam/DeviceCamera.h"
#include "platform/devicecam/HeadlessCameraBackend.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"

namespace quill::platform::testing {

namespace {

// Runs the desktop camera backend against a made-up device folder and checks what feeds show, what
// permission allows and which messages are logged. Each test gets its own temporary folder,
// holding the device nodes and the stored data. A test puts stray nodes there if it needs them,
// installs a backend that looks in that folder, asks for permission and only then plays a feed.
// Since no node can stream, a permitted front camera falls back to a generated picture, and the
// log tells which nodes were tried. The last test opens captures directly, without a backend.
class DesktopCameraTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests, and runs side by side, out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("quill-camera-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        // A run that ended early may have left a folder under the same name, and its nodes would
        // be found as devices. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(folder);
        devices = folder / "dev";
        std::filesystem::create_directories(devices);
        ASSERT_TRUE(Storage::SetDataFolder(folder / "data"));
        Preferences::Reset();
    }
    void TearDown() override {
        DeviceCamera::SetBackend(nullptr);
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    // Ownership goes to DeviceCamera, so use the returned reference only until the next
    // SetBackend, which a second call of Use also makes.
    DesktopCameraBackend& Use(bool refusePermission = false) {
        auto backend = std::make_unique<DesktopCameraBackend>(
            DesktopCameraBackend::Settings{devices, refusePermission});
        // Taken before the move, which leaves the local pointer null while the object stays where
        // it is.
        DesktopCameraBackend& installed = *backend;
        DeviceCamera::SetBackend(std::move(backend));
        return installed;
    }
    // A node that is no device at all, as a stray file or folder in the device folder is.
    std::string Stray(const std::string& name, bool asFolder = false) const {
        const auto path = devices / name;
        if (asFolder)
            std::filesystem::create_directories(path);
        else
            std::ofstream(path) << "not a camera";
        return path.string();
    }
    // Keeps the order of the log, so comparing the result with a list checks the number, text and
    // order of the messages at once.
    static std::vector<std::string> LinesFrom(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const auto& line : Log::Lines())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder, devices;
};

}  // namespace

TEST_F(DesktopCameraTest, WithoutAWebcamTheFrontCameraShowsTheGeneratedPicture) {
    DesktopCameraBackend& backend = Use();
    const auto offered = DeviceCamera::devices();
    const auto headless = HeadlessCameraBackend().Devices();
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(offered.size(), headless.size());
    for (std::size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i].name, headless[i].name);
        EXPECT_EQ(offered[i].isFrontFacing, headless[i].isFrontFacing);
    }

    EXPECT_FALSE(DeviceCamera::permissionGranted()) << "granted on request, not before";
    DeviceCamera::RequestPermission();
    ASSERT_TRUE(DeviceCamera::permissionGranted());
    CameraFeed front("Front Camera");
    front.Play();
    ASSERT_TRUE(front.isPlaying());
    EXPECT_FALSE(backend.capturing("Front Camera"));
    EXPECT_EQ(
        LinesFrom("DesktopCameraBackend"),
        std::vector<std::string>{"DesktopCameraBackend: no webcam could be opened in " +
                                 devices.string() + "; Front Camera shows a generated picture"});
    EXPECT_EQ(front.width(), 640);
    EXPECT_EQ(front.height(), 480);
    EXPECT_EQ(front.videoRotationAngle(), 270);

    // The dim room of DimRoomPicture, not the headless colour ramp, with new grain each frame.
    HeadlessCameraBackend generated;
    ASSERT_TRUE(generated.Open("Front Camera"));
    // The previous picture starts empty, so the first frame differs from it in any case; only the
    // second shows that the grain changes.
    std::vector<std::uint8_t> ramp, previous;
    for (int frame = 0; frame < 2; ++frame) {
        Frames(1, 0.25f);
        ASSERT_TRUE(generated.ReadFrame("Front Camera", ramp));
        const std::vector<std::uint8_t> shown = front.pixels();
        ASSERT_EQ(shown.size(), ramp.size());
        EXPECT_NE(shown, ramp) << "frame " << frame;
        EXPECT_NE(shown, previous) << "frame " << frame;
        // Averages the second of each pixel's four bytes, the green one. The limit of 0.15 is a
        // mean below 38.25 out of 255.
        double sum = 0.0;
        for (std::size_t i = 0; i < shown.size(); i += 4) sum += shown[i + 1];
        EXPECT_LT(sum / (shown.size() / 4) / 255.0, 0.15) << "frame " << frame;
        previous = shown;
    }

    // Started after the log was compared, so nothing it logs can upset that exact match.
    CameraFeed back("Back Camera");
    back.Play();
    EXPECT_TRUE(back.isPlaying());
    EXPECT_EQ(back.width(), 1280);
}

TEST_F(DesktopCameraTest, ARefusedPermissionNeverOpensTheWebcam) {
    const std::string node = Stray("video0");  // any attempt to open it would be logged
    // No preference means that none is stored. The third case stores 1, a grant, and must still be
    // refused because the setting refuses.
    const struct {
        const char* name;
        bool refuseSetting;
        std::optional<int> preference;
    } cases[] = {{"refused by the setting", true, std::nullopt},
                 {"refused by the preference", false, 0},
                 {"a preference cannot overrule the setting", true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // Drops what the round before stored, so that a case without a preference really has none.
        Preferences::DeleteAll();
        if (c.preference) Preferences::SetInt(DesktopCameraBackend::permissionKey, *c.preference);
        DesktopCameraBackend& backend = Use(c.refuseSetting);
        DeviceCamera::RequestPermission();
        EXPECT_FALSE(DeviceCamera::permissionGranted());
        CameraFeed feed("Front Camera");
        feed.Play();
        EXPECT_FALSE(feed.isPlaying());
        // Asked directly as well, so the refusal is shown to hold in the backend itself and not
        // just in the feed.
        EXPECT_FALSE(backend.Open("Front Camera"));
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(backend.ReadFrame("Front Camera", rgba));
        EXPECT_TRUE(rgba.empty());
        EXPECT_FALSE(Logged(node));
    }

    // Taken back while a feed streams: no picture is read from then on.
    Preferences::DeleteAll();
    // The preferences were cleared first because the last case left a 1 behind; here the grant has
    // to come from the request.
    DesktopCameraBackend& backend = Use();
    DeviceCamera::RequestPermission();
    CameraFeed feed("Front Camera");
    feed.Play();
    ASSERT_TRUE(feed.isPlaying());
    // Changed without a new request or a restart of the feed: the stored value counts at the next
    // question, not just when the feed starts.
    Preferences::SetInt(DesktopCameraBackend::permissionKey, 0);
    EXPECT_FALSE(DeviceCamera::permissionGranted());
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(backend.ReadFrame("Front Camera", rgba));
    EXPECT_TRUE(rgba.empty());
}

TEST_F(DesktopCameraTest, NodesThatCannotStreamAreSkippedInNumberOrder) {
    // Sorted as text, video10 would come before video2. It is also created first, so neither text
    // order nor order of creation gives the expected 2, 3, 10.
    const std::string video10 = Stray("video10"), video2 = Stray("video2");
    const std::string video3 = Stray("video3", true);
    // None of these is "video" followed by digits alone, so they must not be tried: the exact list
    // below has no line for them.
    for (const char* other : {"video", "videos.txt", "video-1", "media0"}) Stray(other);
    DesktopCameraBackend& backend = Use();
    DeviceCamera::RequestPermission();
    CameraFeed feed("Front Camera");
    feed.Play();
    EXPECT_EQ(LinesFrom("V4l2Capture"),
              (std::vector<std::string>{"V4l2Capture: " + video2 + " is not a device",
                                        "V4l2Capture: " + video3 + " is not a device",
                                        "V4l2Capture: " + video10 + " is not a device"}));
    ASSERT_TRUE(feed.isPlaying());
    EXPECT_FALSE(backend.capturing("Front Camera"));
    EXPECT_EQ(feed.width(), 640);
    EXPECT_EQ(feed.videoRotationAngle(), 270);
    Frames(1);
    EXPECT_EQ(feed.pixels()[3], 255);  // the generated picture, opaque
}

TEST_F(DesktopCameraTest, ACaptureSaysWhyANodeCannotStream) {
    const struct {
        std::string path;
        // The words in brackets are the C library's text for the error, ENOENT for the missing
        // node and ENOTTY for /dev/null, so they depend on that library's wording.
        std::string reason;
    } cases[] = {{(devices / "video7").string(), "cannot be opened (No such file or directory)"},
                 {Stray("video0"), "is not a device"},
                 // A character device that is not a camera: the V4L2 question goes unanswered.
                 {"/dev/null", "is not a V4L2 device (Inappropriate ioctl for device)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Log::Clear();
        V4l2Capture capture;
        EXPECT_FALSE(capture.Open(c.path));
        EXPECT_FALSE(capture.isOpen());
        // Compares the whole log, so a failed opening must write this one line and nothing else.
        EXPECT_EQ(Log::Lines(),
                  std::vector<std::string>{"V4l2Capture: " + c.path + " " + c.reason});
        std::vector<std::uint8_t> rgba;
        EXPECT_FALSE(capture.ReadFrame(rgba));
        capture.Close();  // closing what never opened is harmless
    }
}

}  // namespace quill::platform::testing
