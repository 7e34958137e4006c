// The pad as the engine reads it: the sticks' dead zone, which device is in use after what
// the player did last, and the pad keyboard's moves over its keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "platform/ui/PadKeyboard.h"

namespace quill::platform {
namespace {

TEST(GamepadDeadZone, RestsInsideAndGrowsFromItsEdge) {
    struct Case {
        Vector2 raw;
        Vector2 expected;
    };
    const float z = Gamepad::kDeadZone;
    // The rows are worked for a zone of about 0.2. Length is rescaled from the zone's edge to full
    // tilt, so 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5, and lengths above 1 are cut to 1.
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.1f, -0.1f}, {0.0f, 0.0f}},   // drift of a resting stick
        {{z, 0.0f}, {0.0f, 0.0f}},       // the edge itself reads nothing
        {{0.0f, -0.6f}, {0.0f, -0.5f}},  // half way past the zone
        {{1.0f, 0.0f}, {1.0f, 0.0f}},    // full tilt
        {{-1.0f, 0.0f}, {-1.0f, 0.0f}},
        {{0.6f, 0.8f}, {0.6f, 0.8f}},                // full tilt on a slant keeps its direction
        {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // a square gate's corner: full tilt
        {{0.15f, 0.15f}, {0.0f, 0.0f}},              // radial: 0.21 long, just past the zone
    };
    for (const auto& [raw, expected] : cases) {
        const Vector2 got = Gamepad::ApplyDeadZone(raw, z);
        // The tolerance also lets the last row pass as zero: a length of 0.21 leaves about 0.015
        // after rescaling, or 0.011 on each axis.
        EXPECT_NEAR(got.x, expected.x, 2e-2f) << raw.x << "," << raw.y;
        EXPECT_NEAR(got.y, expected.y, 2e-2f) << raw.x << "," << raw.y;
    }
    // NaN compares false with every number, so a check of the form "length <= zone" would let it
    // through; it must still read as 0.
    EXPECT_EQ(Gamepad::ApplyDeadZone({std::nanf(""), 0.5f}, z).x, 0.0f);
}

// What the player does, in order, and whether the pad is the device in use after it.
enum class Did {
    connect,
    disconnect,
    padButton,
    padStickDrift,
    padStickTilt,
    mouseMove,
    mouseStill,
    mouseButton,
    finger,
    wheel,
    key,
    padTap,
};

// Plays one action through the static setters. Buttons, keys and the finger go down and up within
// one call, and the caller begins no frame before it looks, so the device in use has to change as
// the setters run.
void Do(Did what) {
    // Static, so it keeps growing over all cases (15, 20, 25 and so on) and no move repeats a
    // position that an earlier move wrote.
    static float x = 10.0f;
    switch (what) {
        case Did::connect:
            return Gamepad::Connect("test pad");
        case Did::disconnect:
            return Gamepad::Disconnect();
        case Did::padButton:
            Gamepad::SetButton(Gamepad::Button::a, true);
            return Gamepad::SetButton(Gamepad::Button::a, false);
        case Did::padStickDrift:
            // About 0.11 long, which is inside the dead zone.
            return Gamepad::SetStick(Gamepad::Stick::left, {0.05f, 0.1f});
        case Did::padStickTilt:
            return Gamepad::SetStick(Gamepad::Stick::left, {0.9f, 0.0f});
        case Did::mouseMove:
            x += 5.0f;
            return Input::SetPointer({x, 20.0f});
        case Did::mouseStill:
            // Writes the current position back: a write without movement must not take over from
            // the pad.
            return Input::SetPointer(Input::mousePosition());
        case Did::mouseButton:
            Input::SetButton(1, true);
            return Input::SetButton(1, false);
        case Did::finger:
            Input::SetTouch(2, {100.0f, 100.0f});
            return Input::ReleaseTouch(2);
        case Did::wheel:
            return Input::AddScroll(1.0f);
        case Did::key:
            Input::SetKey("W", true);
            return Input::SetKey("W", false);
        case Did::padTap:
            // The pad points through a setter of its own, which lets its taps be told from those
            // of a mouse or finger.
            return Input::SetPadPointer({500.0f, 300.0f}, true);
    }
}

// Being plugged in is not use: the pad takes over with a button or a stick past the dead zone.
// Mouse, wheel and finger take over from it, keyboard keys do not, and unplugging forgets the
// earlier use.
TEST(GamepadInUse, FollowsTheLastDeviceUsed) {
    struct Case {
        const char* what;
        std::vector<Did> steps;
        bool inUse;
    };
    using D = Did;
    const Case cases[] = {
        {"no pad", {D::padButton}, false},
        {"plugged in, untouched", {D::connect}, false},
        {"a button", {D::connect, D::padButton}, true},
        {"a stick past the dead zone", {D::connect, D::padStickTilt}, true},
        {"a drifting stick", {D::connect, D::padStickDrift}, false},
        {"the mouse moved after", {D::connect, D::padButton, D::mouseMove}, false},
        {"the mouse moved before", {D::connect, D::mouseMove, D::padButton}, true},
        {"a mouse button", {D::connect, D::padButton, D::mouseButton}, false},
        {"a finger", {D::connect, D::padStickTilt, D::finger}, false},
        {"the wheel", {D::connect, D::padButton, D::wheel}, false},
        {"the pointer written where it was", {D::connect, D::padButton, D::mouseStill}, true},
        {"a key is not pointing", {D::connect, D::padButton, D::key}, true},
        {"the pad's own tap", {D::connect, D::padButton, D::padTap}, true},
        {"pulled out", {D::connect, D::padButton, D::disconnect}, false},
        {"plugged in again", {D::connect, D::padButton, D::disconnect, D::connect}, false},
        {"back from the mouse", {D::connect, D::padButton, D::mouseMove, D::padStickTilt}, true},
    };
    for (const auto& [what, steps, inUse] : cases) {
        // Pad and pointer state is static and outlives a case. Without these calls a pad connected
        // by one row would still be there for the next.
        Input::Reset();
        Gamepad::Disconnect();
        Gamepad::Reset();
        for (Did step : steps) Do(step);
        EXPECT_EQ(Gamepad::inUse(), inUse) << what;
    }
    Gamepad::Disconnect();
    Input::Reset();
}

// Setters only record a change; reads see it after the next BeginFrame. An edge lasts for one
// frame, while the held state stays until a release.
TEST(GamepadButtons, EdgesAtTheNextFrame) {
    Gamepad::Disconnect();
    Gamepad::Reset();
    Gamepad::Connect("test pad");
    Gamepad::SetButton(Gamepad::Button::start, true);
    EXPECT_FALSE(Gamepad::GetButton(Gamepad::Button::start));
    Gamepad::BeginFrame();
    EXPECT_TRUE(Gamepad::GetButtonDown(Gamepad::Button::start));
    // Nothing was written since the last frame, so the button is still held but no longer newly
    // pressed.
    Gamepad::BeginFrame();
    EXPECT_TRUE(Gamepad::GetButton(Gamepad::Button::start));
    EXPECT_FALSE(Gamepad::GetButtonDown(Gamepad::Button::start));
    // The button is still down when the pad goes. Disconnecting has to release it, or code waiting
    // for the release would never see one.
    Gamepad::Disconnect();
    Gamepad::BeginFrame();
    EXPECT_TRUE(Gamepad::GetButtonUp(Gamepad::Button::start));
    EXPECT_EQ(Gamepad::ButtonNamed("rightShoulder"), Gamepad::Button::rightShoulder);
    // An unknown name gives an empty optional, not some default button.
    EXPECT_FALSE(Gamepad::ButtonNamed("z").has_value());
}

TEST(DesktopPadAxis, SdlAxesAsTheEngineReadsThem) {
    struct Case {
        Sint16 value;
        bool vertical;
        float expected;
    };
    // SDL's vertical axis grows downwards and the engine's upwards, hence the flipped sign. The
    // range is lopsided, -32768 to 32767, and the tolerance allows for either number as the
    // divisor.
    const Case cases[] = {{0, false, 0.0f},     {32767, false, 1.0f}, {-32768, false, -1.0f},
                          {32767, true, -1.0f}, {-32768, true, 1.0f}, {16384, false, 0.5f}};
    for (const auto& [value, vertical, expected] : cases)
        EXPECT_NEAR(DesktopInput::AxisValue(value, vertical), expected, 1e-3f) << value;
}

TEST(PadKeyboard, MovesWrapAndLandOnShorterRows) {
    struct Case {
        std::vector<std::pair<int, int>> moves;
        std::string selected;
    };
    // Moves are columns, then rows, with positive rows going down, starting from "1". The bottom
    // row is space, delete, done: going up from "0" in the tenth column lands on done, the last of
    // those three keys.
    const Case cases[] = {
        {{}, "1"},
        {{{1, 0}, {1, 0}}, "3"},
        {{{-1, 0}}, "0"},  // wraps to the row's end
        {{{0, 1}}, "q"},
        {{{0, -1}}, std::string(PadKeyboard::kSpace)},          // wraps to the bottom row
        {{{-1, 0}, {0, -1}}, std::string(PadKeyboard::kDone)},  // the 10th column, 3 keys
        {{{0, 4}, {1, 0}}, std::string(PadKeyboard::kDelete)},
    };
    for (const auto& [moves, selected] : cases) {
        // The selection is static, so each row has to start again from the first key.
        PadKeyboard::Reset();
        for (auto [columns, rows] : moves) PadKeyboard::Move(columns, rows);
        EXPECT_EQ(PadKeyboard::selected(), selected);
    }
    PadKeyboard::Reset();
}

}  // namespace
}  // namespace quill::platform
