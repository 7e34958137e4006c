// SDL game controllers as the engine's pad, through a virtual controller SDL makes in the
// process: plugged in and out while the game runs, its buttons and sticks, and a press quicker
// than a frame seen in two frames.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/desktop/DesktopInput.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"

namespace quill::platform {
namespace {

constexpr Vector2 kWindow{800.0f, 600.0f};

class DesktopGamepad : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Gamepad::Disconnect();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override {
        Detach();
        Frame();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        Gamepad::Disconnect();
        Input::Reset();
    }

    void Attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
    }
    void Detach() {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    // The virtual device as the game's opened controller sees it.
    SDL_Joystick* Joystick() const {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickIsVirtual(i))
                return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        }
        return nullptr;
    }

    // One frame: what SDL queued, delivered, then the engine's reading of the pad.
    void Frame() {
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event)) input.Queue(event);
        DesktopInput::WindowEvents events;
        input.Deliver(kWindow, kWindow, events);
        Gamepad::BeginFrame();
    }

    DesktopInput input;
    int device = -1;
};

TEST_F(DesktopGamepad, PlugInPlayAndPullOut) {
    Frame();
    EXPECT_FALSE(Gamepad::connected());
    Attach();
    Frame();
    ASSERT_TRUE(Gamepad::connected());
    EXPECT_EQ(Gamepad::name(), "Virtual pad");
    EXPECT_FALSE(Gamepad::inUse());

    SDL_Joystick* pad = Joystick();
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonDown(Gamepad::Button::a));
    EXPECT_TRUE(Gamepad::inUse());
    // Pushed up and right to the corner: full tilt on the diagonal, up positive.
    const Vector2 stick = Gamepad::GetStick(Gamepad::Stick::left);
    EXPECT_NEAR(stick.x, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick.y, 0.7071f, 1e-3f);

    // Released and pressed again between two frames: up in one frame, down in the next.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_GameControllerUpdate();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonUp(Gamepad::Button::a));
    Frame();
    EXPECT_TRUE(Gamepad::GetButtonDown(Gamepad::Button::a));

    Detach();
    Frame();
    EXPECT_FALSE(Gamepad::connected());
    EXPECT_FALSE(Gamepad::inUse());
    EXPECT_FALSE(Gamepad::GetButton(Gamepad::Button::a));

    // Plugged in again while the game runs.
    Attach();
    Frame();
    EXPECT_TRUE(Gamepad::connected());
}

}  // namespace
}  // namespace quill::platform
