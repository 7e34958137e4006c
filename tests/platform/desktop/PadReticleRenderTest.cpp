// The pad's reticle drawn offscreen: a small ring at the centre of the view while the pad is
// in use, gone once the mouse moves.
#include "DesktopTestSupport.h"

#include "phone/PhoneOS.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "presentation/UIManager.h"

namespace quill::platform::testing {
namespace {

class PadReticleRender : public OffscreenDesktop {
protected:
    void TearDown() override {
        Gamepad::Disconnect();
        OffscreenDesktop::TearDown();
    }
    // The nurses' station, with no intro over the view, as its level begins.
    void StartAtTheNursesStation() {
        ASSERT_TRUE(Storage::WriteAllText("save.dat", R"({"level":2})"));
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        Frames(2);
        quill::UIManager::instance->LevelStart();
        Frames(30, 0.1f);
    }
    // A press and release, two frames each.
    void Press(Gamepad::Button button) {
        Gamepad::SetButton(button, true);
        Frames(2);
        Gamepad::SetButton(button, false);
    }
};

TEST_F(PadReticleRender, RingAtTheCentreWhileThePadIsInUse) {
    StartAtTheNursesStation();
    Frames(20);
    const Shot before = Capture("pad_reticle_none");

    Gamepad::Connect("test pad");
    Press(Gamepad::Button::x);
    Frames(2);
    ASSERT_TRUE(Gamepad::inUse());
    const Shot shown = Capture("pad_reticle");

    Input::SetPointer({100.0f, 100.0f});
    Frames(2);
    const Shot hidden = Capture("pad_reticle_hidden");

    // The ring is about 23 pixels across at this size: its rim is bright, the world behind
    // it dark.
    const Rect centre{kWidth / 2.0f - 14.0f, kHeight / 2.0f - 14.0f, 28.0f, 28.0f};
    const int none = before.Brighter(centre, 0.6f);
    EXPECT_GT(shown.Brighter(centre, 0.6f), none + 40);
    EXPECT_LE(hidden.Brighter(centre, 0.6f), none + 5);
}

TEST_F(PadReticleRender, KeyboardOverTheFieldThePadTypesInto) {
    StartAtTheNursesStation();
    quill::PhoneOS::instance->RunApp("Settings");
    Frames(30);
    Find("/Phone/Apps/Settings/reset_screen")->SetActive(true);
    auto* pin = Find("/Phone/Apps/Settings/reset_screen/pin")->GetComponent<InputField>();
    ASSERT_NE(pin, nullptr);
    pin->ActivateInputField();
    Gamepad::Connect("test pad");
    Gamepad::SetButton(Gamepad::Button::dpadRight, true);
    Frames(2);
    Gamepad::SetButton(Gamepad::Button::dpadRight, false);
    Press(Gamepad::Button::a);
    Frames(4);
    EXPECT_EQ(pin->text, "2");
    ASSERT_TRUE(Find("/UI/Canvas/PadKeyboard/keys")->activeInHierarchy());
    const Shot shot = Capture("pad_keyboard");
    // The keys' light letters on their dark panel at the bottom of the screen.
    const Rect panel{kWidth / 2.0f - 200.0f, 30.0f, 400.0f, 180.0f};
    EXPECT_GT(shot.Brighter(panel, 0.6f), 200);
}

}  // namespace
}  // namespace quill::platform::testing
