/*
 * Checks how anchors, pivots, sizes, canvas scaling and transforms decide where a rect lands on
 * the 800x600 screen. A table row or a single case is turned into a scene with one panel under a
 * canvas, and its screen rect is compared with hand-worked numbers. Later tests move the panel
 * through either its transform or its anchored position, and check that the two agree and that the
 * later write wins. Where a test needs a position that layout has produced, it forces a canvas
 * update first.
 */
#include <fmt/format.h>

#include "UiTestSupport.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/math/Quaternion.h"

namespace quill::platform::testing {
namespace {

// Writes the vector as a JSON array, ready to paste into a scene.
std::string Vec(Vector2 v) {
    return fmt::format("[{}, {}]", v.x, v.y);
}

// The vectors go into the panel's rect as they are, while expected is in screen pixels from the
// bottom-left corner. Tests that check by other means leave expected empty.
struct RectCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

// The text in canvasExtra lands right after the Canvas component inside the same array, so it must
// begin with a comma or be empty. The children argument must be a whole JSON array.
std::string PanelScene(const RectCase& c, const std::string& canvasExtra = "",
                       const std::string& children = "[]") {
    return fmt::format(
        R"([{{ "name": "Canvas", "rect": {{}}, "components": [{{ "type": "Canvas" }}{}],
             "children": [{{ "name": "Panel", "rect": {{ "anchorMin": {}, "anchorMax": {},
               "pivot": {}, "anchoredPosition": {}, "sizeDelta": {} }}, "children": {} }}] }}])",
        canvasExtra, Vec(c.anchorMin), Vec(c.anchorMax), Vec(c.pivot), Vec(c.anchoredPosition),
        Vec(c.sizeDelta), children);
}

using RectTransformLayout = UiTest;

TEST_F(RectTransformLayout, AnchorsPivotAndSizePlaceARectOnTheScreen) {
    // A rect's size is the anchors' span of the parent plus sizeDelta, and its pivot sits at
    // anchoredPosition from the anchor point. With margins, 800 - 20 = 780 and 600 - 40 = 560,
    // centred, which leaves 10 and 20 on the sides. In the top-right case the pivot is the rect's
    // own corner at (790, 590), so its lower left is (690, 490).
    const RectCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {300, 250, 200, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {690, 490, 100, 100}},
        {"stretched over the parent",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0, 800, 600}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 780, 560}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 520, 800, 80}},
        {"pivot at its top-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {400, 200, 100, 100}},
    };
    for (const RectCase& c : cases) {
        Engine::NewScene();
        // The fixture's pointer has to follow the new scene before Load and the lookups use it.
        scene = Engine::scene();
        Load(PanelScene(c));
        ExpectRect(ScreenRect("/Canvas/Panel"), c.expected, c.label);
        const Rect local = RectOf("/Canvas/Panel")->rect();
        EXPECT_NEAR(local.width, c.expected.width, 1e-3f) << c.label;
        // The local rect is measured from the pivot: a width of 200 with pivot 0.5 starts at -100,
        // and with pivot 0 it starts at 0.
        EXPECT_NEAR(local.x, -c.pivot.x * c.expected.width, 1e-3f) << c.label;
    }
}

TEST_F(RectTransformLayout, NestedRectsLayOutInTheirParents) {
    const RectCase inset{"inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -200}, {}};
    Load(PanelScene(inset, "", R"([{ "name": "Foot", "rect": { "anchorMin": [0.5, 0],
        "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10],
        "sizeDelta": [50, 50] } }])"));
    // Stretched anchors with a sizeDelta of -200 give 800 - 200 by 600 - 200. The foot hangs from
    // the middle of the panel's lower edge, (400, 100), raised by 10, so its pivot is at (400,
    // 110) and its left edge at 400 - 25.
    ExpectRect(ScreenRect("/Canvas/Panel"), {100, 100, 600, 400});
    ExpectRect(ScreenRect("/Canvas/Panel/Foot"), {375, 110, 50, 50});
    // The world position follows the layout: overlay canvases lay out in pixels.
    const Vector3 foot = RectOf("/Canvas/Panel/Foot")->position();
    // The position is that of the pivot, the middle of the foot's lower edge, and not the rect's
    // corner.
    EXPECT_NEAR(foot.x, 400.0f, 1e-3f);
    EXPECT_NEAR(foot.y, 110.0f, 1e-3f);
}

TEST_F(RectTransformLayout, ScalerModesSetCanvasUnitsPerPixel) {
    struct ScalerCase {
        const char* label;
        const char* scaler;
        float expectedScale;
    };
    // The screen's width and height are each divided by the reference, and match blends the two
    // ratios. For [400, 600] they are 2 and 1, whose midpoint in log space is the square root of
    // 2. A kept area can only lower that: 500 units of height need 600 / 500 = 1.2, and 700 of
    // width need 800 / 700. A height of 300 would allow 2, so nothing changes. A kept size of 0
    // puts no limit on its axis.
    const ScalerCase cases[] = {
        {"no scaler", "", 1.0f},
        {"constant factor", R"(, { "type": "CanvasScaler", "scaleFactor": 2 })", 2.0f},
        {"screen twice the reference",
         R"(, { "type": "CanvasScaler", "scaleMode": "scaleWithScreen",
            "referenceResolution": [400, 300] })",
         2.0f},
        {"matching the height", R"(, { "type": "CanvasScaler", "scaleMode": "scaleWithScreen",
            "referenceResolution": [800, 300], "match": 1 })",
         2.0f},
        {"matching the width", R"(, { "type": "CanvasScaler", "scaleMode": "scaleWithScreen",
            "referenceResolution": [800, 300], "match": 0 })",
         1.0f},
        {"halfway in log space", R"(, { "type": "CanvasScaler", "scaleMode": "scaleWithScreen",
            "referenceResolution": [400, 600], "match": 0.5 })",
         std::sqrt(2.0f)},
        {"shrunk so that the kept height fits", R"(, { "type": "CanvasScaler",
            "scaleMode": "scaleWithScreen", "referenceResolution": [400, 600], "match": 0.5,
            "keepVisible": [100, 500] })",
         1.2f},
        {"shrunk so that the kept width fits", R"(, { "type": "CanvasScaler",
            "scaleMode": "scaleWithScreen", "referenceResolution": [400, 600], "match": 0.5,
            "keepVisible": [700, 0] })",
         800.0f / 700.0f},
        {"a kept area that fits leaves the match alone", R"(, { "type": "CanvasScaler",
            "scaleMode": "scaleWithScreen", "referenceResolution": [400, 600], "match": 0.5,
            "keepVisible": [100, 300] })",
         std::sqrt(2.0f)},
    };
    const RectCase fixed{"fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {}};
    for (const ScalerCase& c : cases) {
        Engine::NewScene();
        scene = Engine::scene();
        Load(PanelScene(fixed, c.scaler));
        // The panel is 100 canvas units wide, so its side in pixels shows the scale directly.
        const float side = 100.0f * c.expectedScale;
        ExpectRect(ScreenRect("/Canvas/Panel"), {400 - side / 2, 300 - side / 2, side, side},
                   c.label);
        // The canvas itself always covers the screen.
        ExpectRect(ScreenRect("/Canvas"), {0, 0, 800, 600}, c.label);
        EXPECT_NEAR(Get<Canvas>("/Canvas")->scaleFactor(), c.expectedScale, 1e-4f) << c.label;
    }
}

TEST_F(RectTransformLayout, RotationAndScaleOfAParentCarryToItsChildren) {
    const RectCase panel{"panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {}};
    Load(PanelScene(panel, "", R"([{ "name": "Dot", "rect": { "anchoredPosition": [50, 0],
        "sizeDelta": [10, 10] } }])"));
    RectTransform* rect = RectOf("/Canvas/Panel");
    rect->SetLocalEulerAngles({0, 0, 90});
    // A quarter turn about the centre swaps width and height. The dot, 50 to the right of the
    // pivot, ends up 50 above it at (400, 350).
    ExpectRect(ScreenRect("/Canvas/Panel"), {350, 200, 100, 200});
    ExpectRect(ScreenRect("/Canvas/Panel/Dot"), {395, 345, 10, 10});
    // The first point lies only in the turned rect and the second only in the unturned one, so a
    // test against the unrotated rect would get both wrong.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400, 390}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {490, 300}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 390}, local));
    // The point is 90 above the centre on screen. Undoing the quarter turn puts it 90 along the
    // panel's own x axis.
    EXPECT_NEAR(local.x, 90.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);

    rect->SetLocalEulerAngles({0, 0, 0});
    rect->SetLocalScale({2, 2, 1});
    // Scaling works about the pivot at (400, 300). The dot's offset doubles to 100 along with its
    // size, so its centre is at (500, 300).
    ExpectRect(ScreenRect("/Canvas/Panel"), {200, 200, 400, 200});
    ExpectRect(ScreenRect("/Canvas/Panel/Dot"), {490, 290, 20, 20});
}

TEST_F(RectTransformLayout, MovingTheLocalPositionMovesTheAnchoredPosition) {
    const RectCase corner{"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {}};
    Load(PanelScene(corner));
    // Layout has to run before localPosition is read below, because the scene only supplies
    // anchors and an anchored position.
    Canvas::ForceUpdateCanvases();
    RectTransform* rect = RectOf("/Canvas/Panel");
    // A tween or a script moving the transform, as it would any transform.
    rect->SetLocalPosition(rect->localPosition() + Vector3(0, 15, 0));
    ExpectRect(ScreenRect("/Canvas/Panel"), {10, 35, 100, 50});
    // A move of the transform is carried back into the anchored position, 20 + 15 = 35. Otherwise
    // the next layout would put the panel back where it was.
    EXPECT_NEAR(rect->anchoredPosition.y, 35.0f, 1e-4f);
    rect->SetPosition({100, 100, 0});
    ExpectRect(ScreenRect("/Canvas/Panel"), {100, 100, 100, 50});
    // With anchors and pivot at the lower-left corner, the anchored position equals the pixel
    // position.
    EXPECT_NEAR(rect->anchoredPosition.x, 100.0f, 1e-4f);
}

TEST_F(RectTransformLayout, CopiesKeepTheirPlaceAndTakeAMoveMadeBeforeTheirFirstLayout) {
    const RectCase corner{"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {}};
    Load(PanelScene(corner));
    Canvas::ForceUpdateCanvases();
    GameObject* original = Find("/Canvas/Panel");
    GameObject* copy = Instantiate(original, original->transform()->parent());
    ASSERT_NE(RectTransform::Of(copy->transform()), nullptr);
    Canvas::ForceUpdateCanvases();
    // Copies are looked up by child index: the original is #0 and this one #1.
    ExpectRect(ScreenRect("/Canvas/#1"), {10, 20, 100, 50});

    GameObject* moved = Instantiate(original, original->transform()->parent());
    // This copy has not been laid out yet, so the move must outlive its first layout and not be
    // overwritten by the copied (10, 20).
    moved->transform()->SetPosition({300, 300, 0});
    ExpectRect(ScreenRect("/Canvas/#2"), {300, 300, 100, 50});
}

TEST_F(RectTransformLayout, AnchoredPositionSetThroughReflectionWinsOverAnEarlierMove) {
    const RectCase corner{"corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {}};
    Load(PanelScene(corner));
    Canvas::ForceUpdateCanvases();
    RectTransform* rect = RectOf("/Canvas/Panel");
    rect->SetLocalPosition({0, 0, 0});
    // No layout runs between the two writes, so the earlier move is still pending here and must
    // not be applied over the newer value.
    rect->SetAnchoredPosition({40, 40});
    ExpectRect(ScreenRect("/Canvas/Panel"), {40, 40, 100, 50});
}

TEST_F(RectTransformLayout, EdgeInsetsAndOffsetsWriteTheAnchorsAndSize) {
    const RectCase full{"full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {}};
    Load(PanelScene(full));
    RectTransform* rect = RectOf("/Canvas/Panel");
    rect->SetOffsetMin({10, 20});
    rect->SetOffsetMax({-30, -40});
    // The offsets are the distances of the rect's corners from the anchors: 800 - 10 - 30 = 760
    // wide and 600 - 20 - 40 = 540 high.
    ExpectRect(ScreenRect("/Canvas/Panel"), {10, 20, 760, 540});
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::top, 5, 50);
    // The lower edge is 600 - 5 - 50 = 545. The horizontal placement stays, as only the vertical
    // axis is written.
    ExpectRect(ScreenRect("/Canvas/Panel"), {10, 545, 760, 50});
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::horizontal, 200);
    // The horizontal anchors still span all 800, so a width of 200 takes a sizeDelta of -600 on
    // that axis.
    EXPECT_NEAR(rect->rect().width, 200.0f, 1e-4f);
}

}  // namespace
}  // namespace quill::platform::testing
