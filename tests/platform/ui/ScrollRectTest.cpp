/*
 * Checks a vertical scroll view with a linked scrollbar: normalized positions, wheel, drags,
 * limits and content that changes size. The tests write a position, a size or some input, run a
 * frame, and read back the content's anchored y, which is how far it has moved up from the view's
 * top. That offset runs from 0 to the content's height less the view's 200. The scroll view and
 * the bar each follow the other, so a change on either side has to show on both after a frame.
 */
#include "UiTestSupport.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

namespace quill::platform::testing {
namespace {

// A 200x200 view at the centre of the screen onto content 1000 high, pinned to its top.
const char* kScrollView = R"([
  { "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
    { "name": "Scroll", "rect": { "sizeDelta": [200, 200] },
      "components": [{ "type": "Image" }, { "type": "ScrollRect", "content": { "ref": "View/Content" },
                       "viewport": { "ref": "View" }, "horizontal": false, "scrollSensitivity": 10,
                       "verticalScrollbar": { "ref": "Bar" } }],
      "children": [
      { "name": "View", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [{ "type": "RectMask2D" }], "children": [
        { "name": "Content", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "sizeDelta": [0, 1000] } } ] },
      { "name": "Bar", "rect": { "anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0.5],
          "sizeDelta": [20, 0] },
        "components": [{ "type": "Image" }, { "type": "Scrollbar", "direction": "bottomToTop",
                         "handleRect": { "ref": "Handle" } }], "children": [
        { "name": "Handle", "rect": { "sizeDelta": [0, 0] }, "components": [{ "type": "Image" }] } ] } ] } ] } ])";

// Loads the view and runs one frame before handing out pointers, so that tests start with the
// scroll view and its bar already in step.
class ScrollRects : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load(kScrollView);
        Frames(1);
        scroll = Get<ScrollRect>("/Canvas/Scroll");
        content = RectOf("/Canvas/Scroll/View/Content");
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRects, NormalizedPositionRunsFromTheBottomToTheTop) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    // The content can move 1000 - 200 = 800, and position 1 is the top, so y is (1 - position) *
    // 800: 0.25 gives 600.
    const std::pair<float, float> cases[] = {
        {0.0f, 800.0f}, {0.5f, 400.0f}, {1.0f, 0.0f}, {0.25f, 600.0f}};
    for (const auto& [position, anchoredY] : cases) {
        scroll->SetVerticalNormalizedPosition(position);
        Frames(1);
        EXPECT_NEAR(content->anchoredPosition.y, anchoredY, 1e-3f) << position;
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), position, 1e-4f) << position;
    }
    // At the bottom the content's lower edge is the view's.
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The view is centred on y 300 and 200 high, so its lower edge is at 200.
    EXPECT_NEAR(ScreenRect("/Canvas/Scroll/View/Content").y, 200.0f, 1e-3f);
}

TEST_F(ScrollRects, AListThatGrowsInTheFrameItIsSentToTheBottomEndsAtTheBottom) {
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    // A new message makes the content taller in the same frame that asks for the bottom.
    content->sizeDelta.y = 1600.0f;
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    // The range has become 1600 - 200 = 1400. Using the size from the frame before would stop at
    // 800, short of the new bottom.
    EXPECT_NEAR(content->anchoredPosition.y, 1400.0f, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Without being asked it keeps its place as the content grows below.
    content->sizeDelta.y = 2000.0f;
    Frames(1);
    // The distance from the top is what stays fixed, so the normalized position changes although
    // nothing has moved.
    EXPECT_NEAR(content->anchoredPosition.y, 1400.0f, 1e-3f);
}

TEST_F(ScrollRects, TheWheelAndDragsMoveTheContentInsideTheView) {
    Input::SetPointer({400, 300});
    // Two steps down at a sensitivity of 10 move the content up by 20.
    Input::AddScroll(-2.0f);
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 20.0f, 1e-3f);
    // Five steps up would give 20 - 50 = -30, which is held at 0.
    Input::AddScroll(5.0f);
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);

    Press({400, 300});
    // This first move starts the drag but does not scroll. Only the 100 from y 320 to 420 counts,
    // which is why the content ends at 100 and not 120.
    PointerAt({400, 320});
    PointerAt({400, 420});
    EXPECT_TRUE(scroll->isDragging());
    Release({400, 420});
    EXPECT_NEAR(content->anchoredPosition.y, 100.0f, 1e-3f);
    EXPECT_FALSE(scroll->isDragging());
    // Sideways drags do nothing to a vertical list; dragging past the end stops there.
    Press({400, 300});
    PointerAt({380, 320});
    // Unlimited, this would carry the content 1680 further; it stops at 800, the end of the range.
    PointerAt({300, 2000});
    Release({300, 2000});
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 800.0f, 1e-3f);
}

TEST_F(ScrollRects, ContentShorterThanTheViewStaysAtItsPivotEdge) {
    // At 100 high the content is shorter than the view, so there is no range to scroll. Both a
    // stray offset and a request for the bottom end at 0, against the top edge where its pivot is.
    content->sizeDelta.y = 100.0f;
    content->anchoredPosition.y = -30.0f;
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 1e-3f);
}

TEST_F(ScrollRects, TheScrollbarFollowsTheViewAndMovesIt) {
    Scrollbar* bar = Get<Scrollbar>("/Canvas/Scroll/Bar");
    EXPECT_NEAR(bar->value, 1.0f, 1e-4f);
    // The size is the visible share, 200 / 1000. The handle is therefore 40 of the 200 pixel track
    // and, at value 1, sits at its top from 360 to 400.
    EXPECT_NEAR(bar->size, 0.2f, 1e-4f);
    ExpectRect(ScreenRect("/Canvas/Scroll/Bar/Handle"), {480, 360, 20, 40});
    // Written by code, as the messenger sends its chat to the newest message.
    content->sizeDelta.y = 2000.0f;
    // The bar's value is written without touching the scroll view, which must take it over in the
    // next frame and apply it to the new range of 2000 - 200 = 1800.
    bar->value = 0.0f;
    Frames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition.y, 1800.0f, 1e-3f);
    EXPECT_NEAR(bar->size, 0.1f, 1e-4f);
    ExpectRect(ScreenRect("/Canvas/Scroll/Bar/Handle"), {480, 200, 20, 20});
    // Pressed halfway up its track.
    Click({490, 300});
    // The track runs from y 200 to 400, so 300 is its middle. The handle covers only 200 to 220 at
    // this point, so the press lands on the track and jumps there: half of 1800 is 900.
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
    EXPECT_NEAR(content->anchoredPosition.y, 900.0f, 1e-3f);
    Input::SetPointer({400, 300});
    Input::AddScroll(5.0f);
    Frames(1);
    // The wheel takes 5 * 10 = 50 off the 900, and the bar follows the view to about 0.528.
    EXPECT_NEAR(bar->value, 1.0f - 850.0f / 1800.0f, 1e-4f);
}

}  // namespace
}  // namespace quill::platform::testing
