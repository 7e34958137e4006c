// The small services: share sheet, screenshots, the social SDK and the application.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Application.h"
#include "platform/services/Recorder.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/Storage.h"

namespace quill::platform {

namespace {

// These services keep static state shared by the whole process, so log, recorder and app are reset
// before a test, and the app and the social backend are put back after it.
class OutsideServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps expected complaints out of the test output; TearDown turns the echo on again.
        Log::SetEcho(false);
        Log::Clear();
        Recorder::Clear();
        Engine::ResetApp();
    }
    void TearDown() override {
        SocialSdk::SetBackend(nullptr);
        Engine::ResetApp();
        Log::SetEcho(true);
    }
};

// An SDK that answers its initialisation later, as a networked one would.
class SlowSocialSdk : public SocialSdk::Backend {
public:
    // Holds on to the callback instead of calling it, so the test decides when the SDK answers.
    // Until then pending is empty, and calling it would throw.
    void Initialize(std::function<void()> done) override { pending = std::move(done); }
    void ActivateApp() override { ++activations; }
    std::function<void()> pending;
    int activations = 0;
};

}  // namespace

TEST_F(OutsideServicesTest, HeadlessRecordsSharesAndScreenshots) {
    ShareSheet::Share("I completed Quillmire. Are you up to the challenge?");
    ScreenCapture::CaptureScreenshot("Screenshot.png");
    ASSERT_EQ(Recorder::Entries().size(), 2u);
    EXPECT_EQ(Recorder::Count("share", "I completed Quillmire. Are you up to the challenge?"), 1);
    EXPECT_EQ(Recorder::Count("screenshot", "Screenshot.png"), 1);
}

TEST_F(OutsideServicesTest, TheSocialSdkActivatesOnlyOnceInitialised) {
    // Too early a call is logged and dropped, not queued: after initialisation the count below is
    // 1, from the second call alone.
    SocialSdk::ActivateApp();
    EXPECT_EQ(Recorder::Count("social"), 0);
    EXPECT_EQ(Log::Lines().back(), "SocialSdk: ActivateApp before the SDK was initialised");

    int initialised = 0;
    std::vector<bool> shown;
    SocialSdk::Initialize([&] { ++initialised; }, [&](bool isShown) { shown.push_back(isShown); });
    EXPECT_EQ(initialised, 1);  // headless completes at once
    EXPECT_TRUE(SocialSdk::IsInitialized());
    SocialSdk::ActivateApp();
    EXPECT_EQ(Recorder::Count("social", "ActivateApp"), 1);
    // The second callback gets each report in order, with its value unchanged.
    SocialSdk::ReportGameShown(false);
    SocialSdk::ReportGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));

    Engine::ResetApp();
    EXPECT_FALSE(SocialSdk::IsInitialized());
    SocialSdk::ReportGameShown(false);  // the old callbacks are gone
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(OutsideServicesTest, ASlowSocialSdkIsInitialisedWhenItAnswers) {
    auto sdk = std::make_unique<SlowSocialSdk>();
    // Taken before the move, which hands over ownership but leaves the object where it is. The
    // reference holds until TearDown replaces the backend.
    SlowSocialSdk& backend = *sdk;
    SocialSdk::SetBackend(std::move(sdk));
    bool called = false;
    // Reads the state from inside the callback, so called turns true only if the SDK already
    // counts as initialised when the callback runs.
    SocialSdk::Initialize([&] { called = SocialSdk::IsInitialized(); });
    EXPECT_FALSE(SocialSdk::IsInitialized());
    backend.pending();
    EXPECT_TRUE(called);
    SocialSdk::ActivateApp();
    EXPECT_EQ(backend.activations, 1);
}

TEST_F(OutsideServicesTest, TheApplicationDescribesItself) {
    EXPECT_EQ(Application::version(), QUILL_VERSION);
    EXPECT_EQ(Application::platform(), "Headless");
    EXPECT_EQ(Application::persistentDataPath(), Storage::persistentDataPath());
    EXPECT_FALSE(Application::quitRequested());
    // Only raises a request that the app can look at; the process runs on, and ResetApp() lowers
    // it again.
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Engine::ResetApp();
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace quill::platform
