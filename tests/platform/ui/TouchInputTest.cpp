/*
 * Feeds the input layer by hand with pointer, button, finger and key changes, and checks what a
 * frame makes of them: touches, axes and frame hooks. The setters come first, then Frames(n) runs
 * the engine, and the getters are read after that, since a change shows once a frame has taken it.
 * Touch phases last for single frames, so the tests step one frame at a time.
 */
#include <gtest/gtest.h>

#include "../engine/EngineTestSupport.h"
#include "platform/input/Input.h"

namespace quill::platform::testing {
namespace {

using TouchInput = EngineTest;

std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < Input::touchCount(); ++i) phases.push_back(Input::GetTouch(i).phase);
    return phases;
}

TEST_F(TouchInput, ThePrimaryButtonIsFingerZero) {
    Input::SetPointer({10, 20});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    Input::SetButton(0, true);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(10, 20));
    Input::SetPointer({15, 20});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    // Nothing is set before this frame, so the held finger goes from Moved to Stationary.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // A lifted finger is still listed for one frame, as Ended, and drops out of the count in the
    // next.
    Input::SetButton(0, false);
    Frames(1);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchInput, ASecondFingerPinchesAlongsideThePointer) {
    Input::SetTouch(0, {100, 100});
    Input::SetTouch(1, {200, 100});
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    Input::SetTouch(0, {50, 100});
    Input::SetTouch(1, {250, 100});
    Frames(1);
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    EXPECT_EQ(b.fingerId, 1);
    // Position minus delta is where a finger was a frame ago: 200 apart now, 100 before, so the
    // pinch opened by 100.
    const float now = Vector2::Distance(a.position, b.position);
    const float before =
        Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    EXPECT_NEAR(now - before, 100.0f, 1e-4f);
    Input::ReleaseTouch(1);
    Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended}));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // Index 5 is past the one touch left; the call must still return a touch, with finger id 0.
    EXPECT_FALSE(Input::GetTouch(5).fingerId != 0);
}

TEST_F(TouchInput, ArrowsAndWasdMakeTheAxes) {
    struct AxisCase {
        std::vector<const char*> keys;
        float horizontal, vertical;
    };
    // Opposite keys add up to nothing: LeftArrow gives -1 and D gives +1, so horizontal is 0.
    const AxisCase cases[] = {
        {{}, 0, 0},    {{"RightArrow"}, 1, 0},      {{"A"}, -1, 0}, {{"LeftArrow", "D"}, 0, 0},
        {{"W"}, 0, 1}, {{"DownArrow", "D"}, 1, -1},
    };
    for (const AxisCase& c : cases) {
        for (const char* key : c.keys) Input::SetKey(key, true);
        Frames(1);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // Keys stay down until lifted, so each case clears its own before the next.
        for (const char* key : c.keys) Input::SetKey(key, false);
    }
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(TouchInput, FrameHooksRunInOrderAfterTheFramesInputIsTaken) {
    // The hooks outlive this test, so they reach the list through a static pointer that is null
    // outside the measured frame.
    static std::vector<std::string>* seen = nullptr;
    static const bool added = [] {
        // Added first but numbered 50, so the expected order shows that the number decides, not
        // the order of adding.
        Input::AddFrameHook(50, [] {
            if (seen) seen->push_back(Input::GetMouseButtonDown(0) ? "late:down" : "late");
        });
        Input::AddFrameHook(-50, [] {
            if (seen) seen->push_back(Input::GetMouseButtonDown(0) ? "early:down" : "early");
        });
        return true;
    }();
    (void)added;
    std::vector<std::string> calls;
    seen = &calls;
    Input::SetButton(0, true);
    Frames(1);
    seen = nullptr;
    EXPECT_EQ(calls, (std::vector<std::string>{"early:down", "late:down"}));
}

}  // namespace
}  // namespace quill::platform::testing
