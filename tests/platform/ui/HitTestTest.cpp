/*
 * Tests which graphics lie under a screen point and in what order they are found. The tests load a
 * scene from text, run a frame and compare the names of the hits, topmost first, as rects, groups,
 * masks, canvases and enabled states change. Some changes are checked without another frame, which
 * requires the hit test to read the current state. The test of alphas reads image colours and the
 * draw list instead.
 */
#include <fmt/format.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace quill::platform::testing {
namespace {

// A full-screen back image; over it a 200x200 panel with a group, holding a 100x100 image
// with a group of its own.
const char* kGroups = R"([
  { "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
    { "name": "Back", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [{ "type": "Image" }, { "type": "Button" }] },
    { "name": "Panel", "rect": { "sizeDelta": [200, 200] },
      "components": [{ "type": "Image" }, { "type": "CanvasGroup", "alpha": 0.5 }], "children": [
      { "name": "Inner", "rect": { "sizeDelta": [100, 100] },
        "components": [{ "type": "Image", "color": [1, 1, 1, 0.8] },
                       { "type": "CanvasGroup", "alpha": 0.5 }] } ] } ] } ])";

// Keeps the order of the hits, so a wrong stacking order fails a comparison just as a missing name
// does. An empty list means nothing was hit.
std::vector<std::string> NamesAt(Vector2 at) {
    std::vector<std::string> names;
    for (const RaycastResult& hit : EventSystem::current()->RaycastAll(at))
        names.push_back(hit.gameObject->name);
    return names;
}

using UiHitTest = UiTest;
using Names = std::vector<std::string>;

TEST_F(UiHitTest, TopmostFirstInHierarchyOrderWithinItsRect) {
    Load(kGroups);
    Frames(1);
    // Panel spans x 300 to 500 and Inner 350 to 450, so x 400 meets both and x 320 only Panel.
    // Children lie over their parent and later siblings over earlier ones, which makes the result
    // the reverse of the scene text. The point at x -5 is off the screen, where even the
    // full-screen image is not hit.
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Inner", "Panel", "Back"}));
    EXPECT_EQ(NamesAt({320, 300}), (Names{"Panel", "Back"}));
    EXPECT_EQ(NamesAt({10, 10}), (Names{"Back"}));
    EXPECT_EQ(NamesAt({-5, 10}), Names{});
}

TEST_F(UiHitTest, GroupAlphasMultiplyDownTheTree) {
    Load(kGroups);
    Frames(1);
    // Inner's own colour alpha of 0.8 is multiplied by its group's 0.5 and Panel's 0.5, giving
    // 0.2.
    EXPECT_NEAR(Get<Image>("/Canvas/Panel/Inner")->EffectiveColor().a, 0.8f * 0.25f, 1e-5f);
    EXPECT_NEAR(Get<Image>("/Canvas/Panel")->EffectiveColor().a, 0.5f, 1e-5f);
    // No real alpha is -1, so the check also fails if Inner is absent from the draw list. The list
    // carries the group product alone, 0.25, without the image's own 0.8.
    float innerAlpha = -1;
    for (const auto& item : CanvasSystem::drawList()) {
        if (item.graphic->gameObject()->name == "Inner") innerAlpha = item.alpha;
    }
    EXPECT_NEAR(innerAlpha, 0.25f, 1e-5f);
    Get<CanvasGroup>("/Canvas/Panel/Inner")->ignoreParentGroups = true;
    // With the parent's group ignored only Inner's 0.5 remains, giving 0.4, and no frame is needed
    // for it.
    EXPECT_NEAR(Get<Image>("/Canvas/Panel/Inner")->EffectiveColor().a, 0.8f * 0.5f, 1e-5f);
}

TEST_F(UiHitTest, AGroupThatDoesNotBlockLetsPressesThroughToWhatIsBelow) {
    Load(kGroups);
    Get<CanvasGroup>("/Canvas/Panel")->blocksRaycasts = false;
    Frames(1);
    // Inner goes too, although its own group was left alone: a parent group that does not block
    // covers the whole subtree.
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Back"}));

    int clicks = 0;
    Get<Button>("/Canvas/Back")->onClick.AddListener([&] { ++clicks; });
    Click({400, 300});
    EXPECT_EQ(clicks, 1);

    // A group below one that ignores its parents blocks again.
    Get<CanvasGroup>("/Canvas/Panel/Inner")->ignoreParentGroups = true;
    Frames(1);
    // Panel stays out because its own group still does not block.
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Inner", "Back"}));
}

TEST_F(UiHitTest, GraphicsThatAreNotTargetsOrNotShownAreNotHit) {
    Load(kGroups);
    Get<Image>("/Canvas/Panel/Inner")->raycastTarget = false;
    Frames(1);
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Panel", "Back"}));

    Get<Image>("/Canvas/Panel")->SetEnabled(false);
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Back"}));

    Find("/Canvas/Panel")->SetActive(false);
    // Both images are made hittable again, so only the inactive parent can keep them out of the
    // result.
    Get<Image>("/Canvas/Panel")->SetEnabled(true);
    Get<Image>("/Canvas/Panel/Inner")->raycastTarget = true;
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Back"}));

    Get<Canvas>("/Canvas")->SetEnabled(false);
    EXPECT_EQ(NamesAt({400, 300}), Names{});
}

TEST_F(UiHitTest, DestroyedGraphicsLeaveTheListBeforeTheyAreFreed) {
    Load(kGroups);
    Frames(1);
    Destroy(Find("/Canvas/Panel"));
    Frames(1);
    EXPECT_EQ(NamesAt({400, 300}), (Names{"Back"}));
    // Unlike the Destroy above, no frame follows before the next hit test, so the graphic must be
    // off the list when this call returns.
    scene->DestroyImmediate(Find("/Canvas/Back"));
    EXPECT_EQ(NamesAt({400, 300}), Names{});
}

TEST_F(UiHitTest, CanvasesSortOverlaysAboveCameraCanvasesThenByOrder) {
    // The first two fields are JSON members spliced into each canvas component; topmost names the
    // canvas expected in front. On equal order the later canvas wins, and in the last case an
    // overlay with order 0 beats a camera canvas with order 9.
    struct SortCase {
        const char* first;
        const char* second;
        const char* topmost;
    };
    const SortCase cases[] = {
        {R"("sortingOrder": 0)", R"("sortingOrder": 0)", "Second"},
        {R"("sortingOrder": 2)", R"("sortingOrder": 1)", "First"},
        {R"("sortingOrder": -1)", R"("sortingOrder": 0)", "Second"},
        {R"("sortingOrder": 0)", R"("sortingOrder": 9, "renderMode": "camera")", "First"},
    };
    for (const SortCase& c : cases) {
        // Canvases from the previous case would add hits, so each case gets a new scene, and the
        // fixture's pointer has to follow it before Load.
        Engine::NewScene();
        scene = Engine::scene();
        // Doubled braces come out of fmt as single ones; only the two bare pairs are filled in.
        Load(fmt::format(R"([
          {{ "name": "First", "rect": {{}}, "components": [{{ "type": "Canvas", {} }}],
            "children": [{{ "name": "Image", "rect": {{}}, "components": [{{ "type": "Image" }}] }}] }},
          {{ "name": "Second", "rect": {{}}, "components": [{{ "type": "Canvas", {} }}],
            "children": [{{ "name": "Image", "rect": {{}}, "components": [{{ "type": "Image" }}] }}] }} ])",
                         c.first, c.second));
        Frames(1);
        const auto hits = EventSystem::current()->RaycastAll({400, 300});
        ASSERT_EQ(hits.size(), 2u) << c.topmost;
        // Both hit objects are called "Image", so the parent canvas tells them apart.
        EXPECT_EQ(hits[0].gameObject->transform()->parent()->gameObject()->name, c.topmost)
            << c.first << " / " << c.second;
    }
}

TEST_F(UiHitTest, MasksClipHitsToTheirRect) {
    Load(R"([
      { "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
        { "name": "Back", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
          "components": [{ "type": "Image" }] },
        { "name": "View", "rect": { "sizeDelta": [100, 100] },
          "components": [{ "type": "Image" }, { "type": "Mask" }], "children": [
          { "name": "Content", "rect": { "sizeDelta": [100, 400] }, "children": [
            { "name": "Row", "rect": { "anchoredPosition": [0, 120], "sizeDelta": [100, 40] },
              "components": [{ "type": "Image" }] } ] } ] } ] } ])");
    // View spans y 250 to 350. Row is centred at 300 + 120 = 420, inside the tall Content but
    // outside View. Content has no graphic and so is not among the names.
    Frames(1);
    EXPECT_EQ(NamesAt({400, 300}), (Names{"View", "Back"}));
    // The row lies above the view: drawn clipped, and a press there reaches what is below.
    EXPECT_EQ(NamesAt({400, 420}), (Names{"Back"}));
    // Row's centre moves to y 320, so it spans 300 to 340 and lies wholly within View.
    RectOf("/Canvas/View/Content/Row")->anchoredPosition = {0, 20};
    Frames(1);
    EXPECT_EQ(NamesAt({400, 320}), (Names{"Row", "View", "Back"}));
}

}  // namespace
}  // namespace quill::platform::testing
