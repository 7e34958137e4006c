// The desktop's mouse and keyboard events as the frames see them: a press and its release
// that arrive between two frames are seen in two frames, in the order they came.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopInput.h"
#include "platform/input/Input.h"

namespace quill::platform {
namespace {

constexpr Vector2 kWindow{800.0f, 600.0f};

SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Key(bool down, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event FocusLost() {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return event;
}

class DesktopInputQueue : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    void Queue(const std::vector<SDL_Event>& events) {
        for (const SDL_Event& event : events) input.Queue(event);
    }

    // One frame: what the window delivered, then the engine's reading of it.
    void Frame() {
        DesktopInput::WindowEvents events;
        input.Deliver(kWindow, kWindow, events);
        Input::BeginFrame();
    }

    // The primary button's edges over `frames` frames: 'D' pressed, 'U' released, '-' neither.
    std::string ButtonEdges(int frames) {
        std::string edges;
        for (int i = 0; i < frames; ++i) {
            Frame();
            edges += Input::GetMouseButtonDown(0) ? 'D' : Input::GetMouseButtonUp(0) ? 'U' : '-';
        }
        return edges;
    }

    std::string KeyEdges(const char* key, int frames) {
        std::string edges;
        for (int i = 0; i < frames; ++i) {
            Frame();
            edges += Input::GetKeyDown(key) ? 'D' : Input::GetKeyUp(key) ? 'U' : '-';
        }
        return edges;
    }

    DesktopInput input;
};

TEST_F(DesktopInputQueue, EveryPressAndReleaseBetweenTwoFramesGetsAFrameOfItsOwn) {
    struct ClickCase {
        const char* label;
        int clicks;
        std::string edges;
    };
    const ClickCase cases[] = {
        {"one quick click", 1, "DU--"},
        {"a double click", 2, "DUDU--"},
        {"three rapid clicks", 3, "DUDUDU--"},
    };
    for (const ClickCase& c : cases) {
        Input::Reset();
        input = DesktopInput{};
        for (int i = 0; i < c.clicks; ++i)
            Queue({MouseButton(true, 10, 10), MouseButton(false, 10, 10)});
        EXPECT_EQ(ButtonEdges(static_cast<int>(c.edges.size())), c.edges) << c.label;
        EXPECT_EQ(input.queued(), 0u) << c.label;
    }
}

TEST_F(DesktopInputQueue, AQuickKeyPressIsSeenDownAndThenUp) {
    Queue({Key(true, SDLK_RETURN), Key(false, SDLK_RETURN)});
    EXPECT_EQ(KeyEdges("Return", 3), "DU-");
}

TEST_F(DesktopInputQueue, PressesOfDifferentKeysAndButtonsShareAFrame) {
    Queue({Key(true, SDLK_a), Key(true, SDLK_b), MouseButton(true, 5, 5)});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("A"));
    EXPECT_TRUE(Input::GetKeyDown("B"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(input.queued(), 0u);
}

TEST_F(DesktopInputQueue, EventsBehindAHeldReleaseWaitWithItInOrder) {
    // Press at one place, release, move away: the press is seen where it happened, and the
    // pointer moves only with the release.
    Queue({MouseButton(true, 100, 100), MouseButton(false, 100, 100), MouseMotion(700, 500),
           Key(true, SDLK_RETURN)});
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100.0f, 500.0f));
    EXPECT_FALSE(Input::GetKey("Return"));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(700.0f, 100.0f));
    EXPECT_TRUE(Input::GetKeyDown("Return"));
}

TEST_F(DesktopInputQueue, EventsThatChangeNothingNeverHoldTheQueue) {
    // Key repeats, a release of a button that is up and motion go through in one frame.
    Queue({Key(true, SDLK_BACKSPACE), Key(true, SDLK_BACKSPACE, true),
           Key(true, SDLK_BACKSPACE, true), MouseButton(false, 1, 1), MouseMotion(3, 3),
           MouseMotion(4, 4)});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Backspace"));
    EXPECT_EQ(input.queued(), 0u);
}

TEST_F(DesktopInputQueue, LosingFocusLetsGoOnlyAfterThisFramesPresses) {
    Queue({Key(true, SDLK_LSHIFT), FocusLost()});
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("LeftShift"));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("LeftShift"));
    EXPECT_EQ(input.queued(), 0u);
}

}  // namespace
}  // namespace quill::platform
