/*
 * Tests the phone's clock, battery gauge, badges, app switching and home screen against a small
 * scene. PhoneTest loads that scene, and its tests change a field such as battery, level or
 * notification, call the phone's update method or raise the level start event, and then read the
 * scene objects, the recorded sounds and vibrations or the log. Fades, slides and fills need
 * frames to pass, so the number given to Frames is part of what a test checks. The clock and
 * battery formulas are static functions and are tested without a scene.
 */
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "phone/App.h"
#include "phone/PhoneOS.h"
#include "phone/PhoneScene.h"
#include "platform/render/Camera.h"
#include "platform/services/Recorder.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace quill::testing {
namespace {

using namespace platform;

// Holds a freshly loaded phone on level 1 for each test, with helpers that look up scene objects
// by path.
class PhoneTest : public GameTest {
protected:
    // One frame passes before the phone is fetched, so it has started by then. If the phone is
    // missing, the fatal check in SetUp keeps the test body from running with a null pointer.
    void SetUp() override {
        GameTest::SetUp();
        Load(PhoneScene());
        Frames(1);
        phone = PhoneOS::instance.get();
        ASSERT_NE(phone, nullptr);
        // Haptics are turned on here so that the vibrations counted below do not depend on the
        // options the game starts with. The recorder is cleared last, which keeps sounds made
        // during start-up out of the counts.
        GameManager::instance->options.haptics = 1;
        Recorder::Clear();
    }
    // Null for a name the phone doesn't know, so the result may be dereferenced only for the apps
    // in PhoneScene.
    App* AppNamed(const std::string& name) { return phone->GetApp(name); }
    Transform* T(const std::string& path) { return Find(path)->transform(); }
    // This image is also the object the battery tweens are registered on, which is why tests pass
    // it to TweenManager.
    Image* FillImage() { return Find("/Canvas/Phone/Header/battery/fill")->GetComponent<Image>(); }
    std::string BatteryLabel() {
        return Find("/Canvas/Phone/Header/battery/text")->GetComponent<Text>()->text;
    }
    // Sets the flag and updates at once, so two calls make two updates. A test that wants several
    // apps to share one update must set the flags itself.
    void Notify(const std::string& app, bool state) {
        AppNamed(app)->notification = state;
        phone->UpdateNotifications();
    }
    // Null while the home button has no badge; tests use that to check that it is gone.
    Transform* HomeBadge() { return T("/Canvas/Phone/Footer/apps/apps_btn")->Find("notification"); }
    // Not owned: it points into the loaded scene and is valid as long as that scene is.
    PhoneOS* phone = nullptr;
};

// Seconds are cut off, not rounded, and hours wrap after a day: 59 still reads 00:00, 3725 is 1 h
// 2 min 5 s and reads 01:02, and 90000 is 25 h and reads 01:00.
TEST(PhoneClock, ShowsPlayTimeAsHoursAndMinutesOfADay) {
    const std::pair<int, const char*> cases[] = {{0, "00:00"},    {59, "00:00"},
                                                 {420, "00:07"},  {3725, "01:02"},
                                                 {5400, "01:30"}, {90000, "01:00"}};
    for (const auto& [seconds, shown] : cases)
        EXPECT_EQ(PhoneOS::ClockText(seconds), shown) << seconds;
}

// From level 2 on the percentage is 82 - 4 * level, held at zero: level 10 gives 42, level 20
// gives 2, and level 21 would give -2 and so reads 0%.
TEST(PhoneBattery, FallsFourPercentALevelFromLevelTwo) {
    struct Case {
        int level;
        const char* shown;
        bool red;
    };
    const Case cases[] = {{2, "74%", false},  {3, "70%", false}, {10, "42%", false},
                          {18, "10%", false}, {19, "6%", true},  {20, "2%", true},
                          {21, "0%", true},   {22, "0%", true}};
    for (const Case& c : cases) {
        const float charge = PhoneOS::LevelBattery(c.level);
        EXPECT_EQ(PhoneOS::BatteryText(std::clamp(charge, 0.0f, 1.0f)), c.shown) << c.level;
        // Level 18 reads 10% and yet must not be red, so its charge has to come out slightly above
        // 0.1f. Reordering the float arithmetic in LevelBattery can tip this case.
        EXPECT_EQ(charge <= 0.1f, c.red) << c.level;
    }
    EXPECT_FALSE(PhoneOS::OnEmergencyPower(PhoneOS::LevelBattery(20)));
    EXPECT_TRUE(PhoneOS::OnEmergencyPower(PhoneOS::LevelBattery(21)));
    EXPECT_FLOAT_EQ(PhoneOS::LevelBattery(30), 0.0f) << "never below empty";
    // 12.5 is the telling case: rounding halves up would give 13%, whereas 13.5 becomes 14% either
    // way.
    EXPECT_EQ(PhoneOS::BatteryText(0.125f), "12%");  // halves go to the even neighbour
    EXPECT_EQ(PhoneOS::BatteryText(0.135f), "14%");
}

TEST_F(PhoneTest, StartsWithTheAppsAndHomeScreenPutAwayAndTheGaugeFilling) {
    EXPECT_FALSE(Find("/Canvas/Phone/Apps")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Phone/HomeScreen")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Camera")->activeSelf());
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // version number open.
    EXPECT_EQ(Find("/Canvas/Phone/HomeScreen/version_text")
                  ->GetComponent<Text>()
                  ->text.rfind("KestrOS v", 0),
              0u);
    // The scene starts the fill at 0 and level 1 has a charge of 0.25, so the first animation must
    // be over by now.
    Frames(12);
    EXPECT_FLOAT_EQ(FillImage()->fillAmount, 0.25f);
    EXPECT_EQ(BatteryLabel(), "25%");
}

// The red limit includes 0.1 itself, and 0.11 is already normal. The final comparison with white
// covers alpha too, so a blink stopped halfway must not leave the gauge faded.
TEST_F(PhoneTest, LowChargeBlinksRedAndAHigherOneStopsTheBlink) {
    phone->battery = 0.1f;
    phone->UpdateBattery(0.0f);
    Frames(1);
    EXPECT_EQ(FillImage()->color.r, 1.0f);
    EXPECT_EQ(FillImage()->color.g, 0.0f);
    EXPECT_LT(FillImage()->color.a, 1.0f);  // blinking
    phone->battery = 0.11f;
    phone->UpdateBattery(0.0f);
    Frames(3);
    EXPECT_EQ(FillImage()->color, Color::white);
    EXPECT_EQ(BatteryLabel(), "11%");
}

TEST_F(PhoneTest, RepeatedChargesNeverStackTheirTweens) {
    for (int i = 0; i < 5; ++i) {
        phone->battery = 0.05f;
        phone->UpdateBattery(1.0f);
    }
    // The blink and one fill animation, however often the charge was set.
    EXPECT_EQ(TweenManager::Kill(FillImage()), 2);
}

// After 15 frames the three-second fill must still be on its way, and after 31 it must have ended;
// a different frame length in the test base would upset both checks.
TEST_F(PhoneTest, TheLabelFollowsTheFillWhileItAnimates) {
    phone->battery = 0.09f;
    phone->UpdateBattery(0.0f);
    Frames(1);
    EXPECT_EQ(BatteryLabel(), "9%");
    phone->battery = 0.82f;
    phone->UpdateBattery(3.0f);
    Frames(15);
    // stoi stops at the percent sign, so "47%" is read as 47.
    const int midway = std::stoi(BatteryLabel());
    EXPECT_GT(midway, 9);
    EXPECT_LT(midway, 82);
    Frames(16);
    EXPECT_EQ(BatteryLabel(), "82%");
}

TEST_F(PhoneTest, BatteryFollowsTheLevelOnlyFromLevelTwo) {
    // The level is set before the event is raised because the event carries no level and the phone
    // takes it from the GameManager. Level 1 leaves the charge at its starting 0.25.
    GameManager::instance->level = 1;
    GameManager::instance->onLevelStart.Invoke();
    EXPECT_FLOAT_EQ(phone->battery, 0.25f);
    GameManager::instance->level = 19;
    GameManager::instance->onLevelStart.Invoke();
    Frames(1);
    EXPECT_EQ(BatteryLabel(), "6%");  // at once, no animation
}

// Empty from level 21 on: the phone keeps working on its reserve cell, a red blinking sliver
// that says so instead of "0%"; a later level with charge left shows the percent again.
TEST_F(PhoneTest, AnEmptyBatteryRunsOnEmergencyPower) {
    GameManager::instance->level = 20;
    GameManager::instance->onLevelStart.Invoke();
    Frames(1);
    EXPECT_EQ(BatteryLabel(), "2%");
    GameManager::instance->level = 21;
    GameManager::instance->onLevelStart.Invoke();
    Frames(1);
    EXPECT_FLOAT_EQ(phone->battery, 0.0f);
    // PhoneScene has no LocalizationManager, so the expected text goes through Translate as well
    // instead of being spelled out.
    EXPECT_EQ(BatteryLabel(), LocalizationManager::Translate(PhoneOS::kEmergencyGauge));
    EXPECT_NE(BatteryLabel(), "0%");
    EXPECT_NEAR(FillImage()->fillAmount, PhoneOS::kEmergencyFill, 1e-4f);
    EXPECT_TRUE(TweenManager::IsTweening(FillImage())) << "the sliver blinks";
    // A second empty level must keep the emergency text, and level 5 must then leave that state:
    // 82 - 20 gives 62%.
    GameManager::instance->level = 22;
    GameManager::instance->onLevelStart.Invoke();
    Frames(1);
    EXPECT_EQ(BatteryLabel(), LocalizationManager::Translate(PhoneOS::kEmergencyGauge));
    GameManager::instance->level = 5;
    GameManager::instance->onLevelStart.Invoke();
    Frames(1);
    EXPECT_EQ(BatteryLabel(), "62%");
}

// Both flags are set before a single update, so two new badges share one sound and one vibration.
// The second update finds nothing new and must add neither a badge nor a sound.
TEST_F(PhoneTest, BadgesComeOnceWithOneSoundAndOneVibration) {
    AppNamed("Messages")->notification = true;
    AppNamed("Notes")->notification = true;
    phone->UpdateNotifications();
    EXPECT_NE(T("/Canvas/Phone/HomeScreen/app-Messages")->Find("notification"), nullptr);
    EXPECT_NE(T("/Canvas/Phone/HomeScreen/app-Notes")->Find("notification"), nullptr);
    ASSERT_NE(HomeBadge(), nullptr);
    EXPECT_EQ(HomeBadge()->gameObject()->GetComponentInChildren<Text>()->text, "2");
    EXPECT_EQ(Find("/Canvas/Phone/Footer/apps/app-Messages")->GetComponent<Image>()->color,
              Color(1, 0, 0, 1));
    EXPECT_EQ(Recorder::Count("sound", "notify"), 1);
    EXPECT_EQ(Recorder::Count("haptic", "Medium"), 1);

    phone->UpdateNotifications();
    EXPECT_EQ(T("/Canvas/Phone/HomeScreen/app-Messages")->childCount(), 1);
    EXPECT_EQ(Recorder::Count("sound", "notify"), 1);
    EXPECT_EQ(Recorder::Count("haptic", "Medium"), 1);
}

TEST_F(PhoneTest, ClearingTheLastBadgeRemovesTheHomeBadgeAndWhitensTheShortcut) {
    Notify("Messages", true);
    Notify("Notes", true);
    Notify("Notes", false);
    EXPECT_EQ(HomeBadge()->gameObject()->GetComponentInChildren<Text>()->text, "1");
    Notify("Messages", false);
    // The lookup has to miss immediately, while the child counts are read after a frame, when the
    // removed badge has really left its parent.
    EXPECT_EQ(HomeBadge(), nullptr);
    Frames(1);
    EXPECT_EQ(T("/Canvas/Phone/Footer/apps/apps_btn")->childCount(), 0);
    EXPECT_EQ(T("/Canvas/Phone/HomeScreen/app-Messages")->childCount(), 0);
    EXPECT_EQ(Find("/Canvas/Phone/Footer/apps/app-Messages")->GetComponent<Image>()->color,
              Color::white);
    EXPECT_TRUE(phone->notifications().empty());
}

// The old badge may still be waiting for its removal when the new one is raised; that removal must
// not take the new badge along.
TEST_F(PhoneTest, ABadgeClearedAndRaisedInOneFrameSurvivesTheFrame) {
    Notify("Messages", true);
    Notify("Messages", false);
    Notify("Messages", true);
    Frames(1);
    EXPECT_NE(HomeBadge(), nullptr);
    EXPECT_NE(T("/Canvas/Phone/HomeScreen/app-Messages")->Find("notification"), nullptr);
}

// The camera app shows the world, so the world camera and the level's interactions stay on with
// it. Another app covers the world, and both must be off once it has opened.
TEST_F(PhoneTest, OpeningAnAppSwitchesTheWorldOffAndTheCameraSwitchesItOn) {
    Camera* world = CameraController::instance->mainCam.get();
    phone->RunApp("Camera");
    Frames(1);
    EXPECT_TRUE(world->enabled());
    EXPECT_TRUE(Player::instance->canLook);
    EXPECT_TRUE(Find("/Gameplay/Puzzles/Level 1/Interactions")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Phone/HomeScreen")->activeSelf());

    phone->RunApp("Notes");  // not installed: running it by name still works
    Frames(4);
    EXPECT_FALSE(world->enabled());
    EXPECT_FALSE(Find("/Gameplay/Puzzles/Level 1/Interactions")->activeSelf());
    EXPECT_TRUE(AppNamed("Notes")->isRunning);
    EXPECT_FALSE(AppNamed("Camera")->isRunning);
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Camera")->activeSelf());
    EXPECT_TRUE(Logged("Running: Notes"));
}

TEST_F(PhoneTest, RunningTheRunningAppAgainClosesNothingAndDoesNotFade) {
    phone->RunApp("Notes");
    Frames(5);
    auto* group = Find("/Canvas/Phone/Apps")->GetComponent<CanvasGroup>();
    ASSERT_FLOAT_EQ(group->alpha, 1.0f);
    // Without clearing, the line logged by the first run would satisfy the last check.
    Log::Clear();
    phone->RunApp("Notes");
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FALSE(TweenManager::IsTweening(group));
    EXPECT_TRUE(AppNamed("Notes")->isRunning);
    EXPECT_TRUE(Logged("Running: Notes"));
}

// The first call starts the slide and the second finds the home screen already up, so the event is
// counted once. Notes keeps running under the sliding screen and is closed when the slide ends.
TEST_F(PhoneTest, HomeScreenSlidesInOnceAndThenClosesTheApps) {
    phone->RunApp("Notes");
    Frames(4);
    int raised = 0;
    PhoneOS::onShowHomeScreen.Subscribe(nullptr, [&raised] { ++raised; });
    phone->ShowHomeScreen();
    phone->ShowHomeScreen();  // already on top: nothing
    EXPECT_TRUE(Find("/Canvas/Phone/HomeScreen")->activeSelf());
    EXPECT_FALSE(Player::instance->canLook);
    EXPECT_TRUE(AppNamed("Notes")->isRunning);  // until the slide ends
    Frames(5);
    EXPECT_FALSE(AppNamed("Notes")->isRunning);
    EXPECT_EQ(raised, 1);
    // The event is static and the handler refers to a local variable, so it must go before the
    // test returns. The checks above are all non-fatal, so a failing one doesn't skip this line.
    PhoneOS::onShowHomeScreen.Clear();
}

// The end of the slide closes apps, but must spare one opened in the meantime. Six more frames
// reach past that end, since the test above finds the slide over after five.
TEST_F(PhoneTest, AnAppOpenedDuringTheSlideStaysOpen) {
    phone->ShowHomeScreen();
    Frames(1);
    phone->RunApp("Messages");
    Frames(6);
    EXPECT_TRUE(AppNamed("Messages")->isRunning);
    EXPECT_TRUE(Find("/Canvas/Phone/Apps/Messages")->activeSelf());
}

TEST_F(PhoneTest, NothingOpensWhileThePlayerWalks) {
    Player::instance->isMoving = true;
    phone->RunApp("Notes");
    phone->ShowHomeScreen();
    EXPECT_FALSE(AppNamed("Notes")->isRunning);
    EXPECT_FALSE(Find("/Canvas/Phone/HomeScreen")->activeSelf());
}

// LoadApps hides the icon of Notes, the one app PhoneScene lists as not installed and the third in
// the list, hence apps[2]. Installing it again after its badge was cleared must bring back the
// badge and play the sound a second time.
TEST_F(PhoneTest, InstallingShowsTheIconAndBadgeEveryTime) {
    phone->LoadApps();
    EXPECT_FALSE(Find("/Canvas/Phone/HomeScreen/app-Notes")->activeSelf());
    phone->InstallApp("Notes");
    EXPECT_TRUE(Find("/Canvas/Phone/HomeScreen/app-Notes")->activeSelf());
    EXPECT_TRUE(phone->apps[2].installed);
    Notify("Notes", false);
    phone->InstallApp("Notes");
    EXPECT_NE(T("/Canvas/Phone/HomeScreen/app-Notes")->Find("notification"), nullptr);
    EXPECT_EQ(Recorder::Count("sound", "notify"), 2);
}

// The apps panel must stay hidden too, so an unknown name has to be rejected before anything is
// opened.
TEST_F(PhoneTest, UnknownNamesDoNothing) {
    phone->RunApp("Nope");
    phone->InstallApp("Nope");
    EXPECT_EQ(phone->GetApp("Nope"), nullptr);
    EXPECT_FALSE(Find("/Canvas/Phone/Apps")->activeSelf());
}

TEST_F(PhoneTest, TheClockShowsPlayTime) {
    // No frame runs between setting the time and reading the clock, so the play time is still
    // exactly 3725 seconds.
    GameManager::instance->gameTime = 3725;
    phone->UpdateTime(0);
    EXPECT_EQ(Find("/Canvas/Phone/Header/clock")->GetComponent<Text>()->text, "01:02");
}

}  // namespace
}  // namespace quill::testing
