// Which screen pixels the UI paints over with nothing of the world showing through: no GPU
// needed, the canvases' draw list is enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../ui/UiTestSupport.h"
#include "platform/backend/desktop/UiCover.h"
#include "platform/ui/Image.h"

namespace quill::platform::testing {
namespace {

// Every panel sits by its bottom-left corner on the 800 x 600 screen.
constexpr const char* kPanels =
    R"([{ "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }],
  "children": [
    { "name": "Opaque", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100.5, 100.25], "sizeDelta": [200, 150] },
      "components": [{ "type": "Image", "color": [0.1, 0.1, 0.1, 1] }],
      "children": [
        { "name": "Within", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] },
          "components": [{ "type": "Image", "color": [1, 1, 1, 1] }] } ] },
    { "name": "AlmostOpaque", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [400, 100], "sizeDelta": [100, 100] },
      "components": [{ "type": "Image", "color": [1, 1, 1, 0.99] }] },
    { "name": "Faded", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [550, 100], "sizeDelta": [100, 100] },
      "components": [{ "type": "CanvasGroup", "alpha": 0.5 }, { "type": "Image" }] },
    { "name": "Pictured", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [400, 250], "sizeDelta": [100, 100] },
      "components": [{ "type": "Image", "sprite": "sprites/ui/rounded.png" }] },
    { "name": "Filled", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [550, 250], "sizeDelta": [100, 100] },
      "components": [{ "type": "Image", "imageType": "filled", "fillAmount": 0.5 }] },
    { "name": "Turned", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [680, 250], "sizeDelta": [100, 100], "rotation": [0, 0, 10] },
      "components": [{ "type": "Image" }] },
    { "name": "Speck", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [700, 100], "sizeDelta": [12, 40] },
      "components": [{ "type": "Image" }] },
    { "name": "Edge", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [-30, 500], "sizeDelta": [100, 200] },
      "components": [{ "type": "Image" }] },
    { "name": "Window", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 400], "sizeDelta": [100, 60] },
      "components": [{ "type": "RectMask2D" }],
      "children": [
        { "name": "Big", "rect": { "sizeDelta": [200, 200] },
          "components": [{ "type": "Image" }] } ] },
    { "name": "Stencil", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [300, 400], "sizeDelta": [80, 80] },
      "components": [{ "type": "Image" }, { "type": "Mask", "showMaskGraphic": false }],
      "children": [
        { "name": "Inner", "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "anchoredPosition": [40, 0], "sizeDelta": [100, 50] },
          "components": [{ "type": "Image" }] } ] } ] }])";

// Orders by x, then y, width and height. Sorting both lists this way lets them be compared index
// by index, whatever order the panels are drawn in.
bool Before(const PixelRect& a, const PixelRect& b) {
    return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
}

class UiCoverTest : public UiTest {
protected:
    // Both canvas calls run before the draw list is read, so a change a test has just made is
    // counted without another frame. The callback stands in for knowledge of textures: an image
    // with a sprite named is reported as pictured, and no picture needs to be loaded.
    std::vector<PixelRect> Cover() {
        Canvas::ForceUpdateCanvases();
        CanvasSystem::Rebuild();
        std::vector<PixelRect> rects =
            UiCover::Of(CanvasSystem::drawList(), CanvasSystem::clips(), 800, 600,
                        [](const Image& image) { return !image.sprite.empty(); });
        std::sort(rects.begin(), rects.end(), Before);
        return rects;
    }
};

TEST_F(UiCoverTest, OnlyPlainRectsOfFullOpacityCoverTheirWholePixels) {
    Load(kPanels);
    Frames(1);
    // Opaque: its fractional edges rounded inwards, and "Within" adds nothing. The mask window
    // cuts "Big" to its own rect; the hidden stencil still clips "Inner". "Edge" ends at the
    // screen. Translucent, faded, pictured, filled, turned and tiny panels cover nothing.
    const std::vector<PixelRect> expected = {
        {0, 500, 70, 100}, {101, 101, 199, 149}, {100, 400, 100, 60}, {340, 400, 40, 50}};
    // "Opaque" spans 100.5 to 300.5 across and 100.25 to 250.25 up, so its whole pixels run from
    // 101 to 300 and from 101 to 250: 199 x 149. "Edge" runs from -30 to 70 and from 500 to 700,
    // and the screen leaves 70 x 100 of it. "Inner" runs from 340 to 440, but its stencil ends at
    // 380, which leaves a width of 40.
    std::vector<PixelRect> sorted = expected;
    std::sort(sorted.begin(), sorted.end(), Before);
    const std::vector<PixelRect> cover = Cover();
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(cover.size(), sorted.size());
    for (std::size_t i = 0; i < cover.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing the four numbers as one tuple gives a single failure per rectangle, and the
        // trace above tells which one it was.
        EXPECT_EQ(std::tie(cover[i].x, cover[i].y, cover[i].width, cover[i].height),
                  std::tie(sorted[i].x, sorted[i].y, sorted[i].width, sorted[i].height));
    }
}

TEST_F(UiCoverTest, AHiddenOrDisabledPanelCoversNothing) {
    Load(kPanels);
    Frames(1);
    // Counts are taken relative to this first one, so the test does not depend on how many panels
    // the layout has.
    const std::size_t all = Cover().size();
    // The two ways of hiding are both tried: "Edge" loses only its image component, while "Window"
    // is switched off as an object and takes its child "Big" with it. Each removes one rectangle.
    Get<Image>("/Canvas/Edge")->SetEnabled(false);
    Find("/Canvas/Window")->SetActive(false);
    EXPECT_EQ(Cover().size(), all - 2);
    // Half transparent, "Opaque" drops out of the cover. The image's own colour does not fade its
    // children, so "Within" stays opaque and the count remains the same: one rectangle goes and
    // another takes its place.
    Get<Image>("/Canvas/Opaque")->color.a = 0.5f;
    // "Within" now covers on its own.
    const std::vector<PixelRect> cover = Cover();
    ASSERT_EQ(cover.size(), all - 2);
    // "Within" is stretched over its parent and 40 smaller, so 20 in on each side: 120.5 to 280.5
    // across and 120.25 to 230.25 up. Rounded inwards that is 121 to 280 and 121 to 230, or 159 x
    // 109.
    EXPECT_TRUE(std::any_of(cover.begin(), cover.end(), [](const PixelRect& r) {
        return r.x == 121 && r.y == 121 && r.width == 159 && r.height == 109;
    }));
}

}  // namespace
}  // namespace quill::platform::testing
