// The phone's utility apps drawn offscreen: the block game's world seen through the phone's
// screen in its own place over the app's background, and the dial pad and calendar screens.
#include "DesktopTestSupport.h"

#include "phone/PhoneOS.h"
#include "phone/apps/AppCalls.h"
#include "phone/apps/BlocksGame.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform::testing {
namespace {

class PhoneUtilityAppsRender : public OffscreenDesktop {
protected:
    void SetUp() override {
        OffscreenDesktop::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        Frames(2);
        for (const char* screen : {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen"}) {
            if (GameObject* object = Find(screen)) object->SetActive(false);
        }
        ASSERT_TRUE(PhoneOS::instance);
    }
    void Run(const std::string& app) {
        PhoneOS::instance->RunApp(app);
        // The apps fade in over 0.3 s.
        Frames(30);
    }
    static Rect ScreenRectOf(const std::string& path) {
        const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(
            RectTransform::Of(Engine::scene()->Find(path)->transform()));
        return Rect(quad.Corner(0), quad.Corner(2) - quad.Corner(0));
    }
};

float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

TEST_F(PhoneUtilityAppsRender, TheBlockWorldShowsInThePhonesScreenWhereItsCameraSaysItIs) {
    Run("Game?");
    const Shot shot = Capture("blocks_on_the_phone");
    auto* camera = Find("/BlocksWorld/BlocksCamera")->GetComponent<Camera>();
    const Rect screen = ScreenRectOf("/Phone/Apps/Game?/screen");
    // The conversion goes through the phone's screen: the board's centre is its centre.
    const Vector3 centre =
        camera->WorldToScreenPoint(Find("/BlocksWorld")->transform()->position());
    EXPECT_NEAR(centre.x, screen.center().x, 0.5f);
    EXPECT_NEAR(centre.y, screen.center().y, 0.5f);
    // Each block's own colour where the camera puts it.
    const std::pair<const char*, Color> blocks[] = {
        {"target_block_horizontal", {0.85f, 0.22f, 0.2f, 1}},
        {"block_vertical_a", {0.25f, 0.55f, 0.85f, 1}},
        {"block_horizontal_c", {0.9f, 0.7f, 0.25f, 1}}};
    for (const auto& [name, colour] : blocks) {
        const Vector3 at = camera->WorldToScreenPoint(
            Find(std::string("/BlocksWorld/") + name)->transform()->position());
        EXPECT_LT(Distance(shot.Mean({at.x - 3, at.y - 3, 6, 6}), colour), 0.1f) << name;
    }
    // The camera's background inside the screen, the app's own background beside it: the
    // world is drawn in the image, not over the whole window.
    EXPECT_LT(
        Distance(shot.Mean({screen.xMin() + 2, screen.yMin() + 2, 4, 4}), {0.07f, 0.08f, 0.1f, 1}),
        0.02f);
    EXPECT_LT(Distance(shot.Mean({screen.xMin() - 12, screen.center().y, 6, 6}),
                       {0.06f, 0.07f, 0.09f, 1}),
              0.02f);
    // Won: the code shows over the board, in the screen's middle.
    Find("/BlocksWorld")->GetComponent<quill::BlocksGame>()->Success();
    Frames(70);
    const Shot won = Capture("blocks_won_code");
    EXPECT_GT(won.Brighter({screen.center().x - 60, screen.center().y - 15, 120, 30}, 0.5f), 150);
    // Gone with the home screen: no block is drawn any more.
    PhoneOS::instance->ShowHomeScreen();
    Frames(40);
    EXPECT_FALSE(Find("/BlocksWorld")->activeSelf());
    const Shot home = Capture("blocks_hidden_at_home");
    const Vector3 target = camera->WorldToScreenPoint(
        Find("/BlocksWorld/target_block_horizontal")->transform()->position());
    EXPECT_GT(Distance(home.Mean({target.x - 3, target.y - 3, 6, 6}), {0.85f, 0.22f, 0.2f, 1}),
              0.3f);
}

TEST_F(PhoneUtilityAppsRender, TheDialPadAndTheCalendarAreDrawnWithTheirTexts) {
    Run("Calls");
    for (int digit : {5, 5, 5, 0, 1, 9, 6}) AppCalls::instance->ButtonPress(digit);
    Frames(2);
    const Shot calls = Capture("calls_dial_pad");
    EXPECT_GT(calls.Brighter(ScreenRectOf("/Phone/Apps/Calls/content/display"), 0.6f), 100);
    EXPECT_GT(calls.Brighter(ScreenRectOf("/Phone/Apps/Calls/content/key_5"), 0.6f), 30);
    Run("Calendar");
    const Shot calendar = Capture("calendar_pickers");
    EXPECT_GT(calendar.Brighter(ScreenRectOf("/Phone/Apps/Calendar/pickers/year/value"), 0.6f),
              100);
    EXPECT_GT(calendar.Brighter(ScreenRectOf("/Phone/Apps/Calendar/result/text"), 0.6f), 100);
}

}  // namespace
}  // namespace quill::platform::testing
