/*
 * Checks where layout groups, size fitters and aspect fitters put their children, in screen pixels
 * with y running upwards on an 800x600 screen. Tests build a scene from JSON under one canvas,
 * then compare screen rects with positions worked out by hand. Several change a component between
 * two checks without running a frame, so reading a rect has to reflect the change at once. The
 * last test also covers raycasts while objects wait to be destroyed.
 */
#include <fmt/format.h>

#include "UiTestSupport.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Text.h"

namespace quill::platform::testing {
namespace {

// The argument has to be a complete JSON array, brackets included, as it is pasted in as the value
// of "children".
std::string CanvasWith(const std::string& children) {
    return R"([{ "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": )" +
           children + "}]";
}

using LayoutGroups = UiTest;

TEST_F(LayoutGroups, AVerticalGroupStacksChildrenFromTheTop) {
    Load(CanvasWith(R"([
      { "name": "List", "rect": { "sizeDelta": [300, 400] }, "components": [
          { "type": "VerticalLayoutGroup", "spacing": 5,
            "padding": { "left": 10, "right": 10, "top": 20, "bottom": 20 },
            "childControlHeight": false, "childForceExpandHeight": false }],
        "children": [
          { "name": "A", "rect": { "sizeDelta": [0, 50] } },
          { "name": "B", "rect": { "sizeDelta": [0, 80] } },
          { "name": "Hidden", "active": false, "rect": { "sizeDelta": [0, 500] } },
          { "name": "C", "rect": { "sizeDelta": [0, 30] } } ] } ])"));
    // The list spans x 250 to 550 and y 100 to 500. Padding brings the first top edge to 480, so A
    // starts at 480 - 50 = 430, B at 430 - 5 - 80 = 345 and C at 345 - 5 - 30 = 310. The inactive
    // child takes neither height nor spacing. The width is 300 less the two paddings of 10.
    ExpectRect(ScreenRect("/Canvas/List/A"), {260, 430, 280, 50}, "A");
    ExpectRect(ScreenRect("/Canvas/List/B"), {260, 345, 280, 80}, "B");
    ExpectRect(ScreenRect("/Canvas/List/C"), {260, 310, 280, 30}, "C");
}

TEST_F(LayoutGroups, AHorizontalGroupSharesWhatIsLeftByFlexibility) {
    Load(CanvasWith(R"([
      { "name": "Row", "rect": { "sizeDelta": [400, 100] }, "components": [
          { "type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "middleCenter",
            "childForceExpandWidth": false, "childForceExpandHeight": false }],
        "children": [
          { "name": "A", "rect": {}, "components": [{ "type": "LayoutElement",
              "preferredWidth": 100, "preferredHeight": 40 }] },
          { "name": "B", "rect": {}, "components": [{ "type": "LayoutElement",
              "preferredWidth": 50, "preferredHeight": 60 }] } ] } ])"));
    // Nothing flexible: the pair sits in the middle at its preferred sizes.
    ExpectRect(ScreenRect("/Canvas/Row/A"), {320, 280, 100, 40}, "A");
    // The pair needs 100 + 10 + 50 = 160 of the row's 400, so it starts at 200 + 240 / 2 = 320 and
    // B follows at 320 + 100 + 10 = 430. Each child is centred on y 300 by its own height.
    ExpectRect(ScreenRect("/Canvas/Row/B"), {430, 270, 50, 60}, "B");
    // B is now the only flexible child and takes all of the spare 240, giving 50 + 240 = 290. With
    // nothing left over, the row starts at its left edge, x 200.
    Get<LayoutElement>("/Canvas/Row/B")->flexibleWidth = 1;
    ExpectRect(ScreenRect("/Canvas/Row/A"), {200, 280, 100, 40}, "A flexible");
    ExpectRect(ScreenRect("/Canvas/Row/B"), {310, 270, 290, 60}, "B flexible");
    // An element that ignores layout keeps its own place and the others close up.
    Get<LayoutElement>("/Canvas/Row/A")->ignoreLayout = true;
    // B gets the full 400, with no spacing kept for the element that dropped out.
    ExpectRect(ScreenRect("/Canvas/Row/B"), {200, 270, 400, 60}, "B alone");
}

TEST_F(LayoutGroups, AGridFillsRowsOfFixedColumnsAndItsFitterTakesTheirHeight) {
    Load(CanvasWith(R"([
      { "name": "Grid", "rect": { "anchoredPosition": [0, 200], "pivot": [0.5, 1],
          "sizeDelta": [320, 0] }, "components": [
          { "type": "GridLayoutGroup", "cellSize": [100, 50], "spacing": [10, 10],
            "constraint": "fixedColumnCount", "constraintCount": 3 },
          { "type": "ContentSizeFitter", "verticalFit": "preferredSize" }],
        "children": [ { "name": "0", "rect": {} }, { "name": "1", "rect": {} },
                      { "name": "2", "rect": {} }, { "name": "3", "rect": {} },
                      { "name": "4", "rect": {} } ] } ])"));
    // Five cells in three columns make two rows, so the fitter sets the height to 50 + 10 + 50 =
    // 110. The pivot is at the top edge, at y 300 + 200 = 500, so the grid grows downwards to 390.
    // Its width of 320 holds exactly three cells and two gaps.
    ExpectRect(ScreenRect("/Canvas/Grid"), {240, 390, 320, 110}, "grid");
    // Columns step by 100 + 10 and rows by 50 + 10. The first row's lower edge is 500 - 50 = 450,
    // and cell 3 wraps to the left of the second row.
    const std::pair<const char*, Vector2> corners[] = {{"0", {240, 450}},
                                                       {"1", {350, 450}},
                                                       {"2", {460, 450}},
                                                       {"3", {240, 390}},
                                                       {"4", {350, 390}}};
    for (const auto& [name, at] : corners) {
        ExpectRect(ScreenRect(std::string("/Canvas/Grid/") + name), {at.x, at.y, 100, 50}, name);
    }
}

TEST_F(LayoutGroups, AFittedListGrowsWithItsEntriesAndTexts) {
    Load(CanvasWith(R"([
      { "name": "List", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
          "sizeDelta": [0, 0] }, "components": [
          { "type": "VerticalLayoutGroup", "spacing": 4, "padding": { "top": 6, "bottom": 6 },
            "childForceExpandHeight": false },
          { "type": "ContentSizeFitter", "verticalFit": "preferredSize" }],
        "children": [
          { "name": "Line", "rect": {}, "components": [{ "type": "Text", "fontSize": 20,
              "text": "one two three" }] },
          { "name": "Fixed", "rect": {}, "components": [{ "type": "LayoutElement",
              "preferredHeight": 30 }] } ] },
      { "name": "Tag", "rect": {}, "components": [
          { "type": "Text", "fontSize": 10, "text": "<b>12</b>345" },
          { "type": "ContentSizeFitter", "horizontalFit": "preferredSize",
            "verticalFit": "preferredSize" }] } ])"));
    // The sum runs down from the screen's top: padding, one text line of 24 (1.2 times the font
    // size), spacing, the fixed element, padding. Together they make the height of 70.
    ExpectRect(ScreenRect("/Canvas/List"), {0, 600 - 6 - 24 - 4 - 30 - 6, 800, 70}, "list");
    ExpectRect(ScreenRect("/Canvas/List/Line"), {0, 570, 800, 24}, "line");
    Text* line = Get<Text>("/Canvas/List/Line");
    // Narrowed, the text breaks onto three lines and the list grows to hold it.
    RectOf("/Canvas/List")->sizeDelta.x = -740;
    line->text = "one two three";
    // The width is now 800 - 740 = 60. At 10 per character "one two" needs 70, so each word gets
    // its own line and the text is 3 * 24 = 72 high.
    EXPECT_NEAR(ScreenRect("/Canvas/List").height, 6 + 72 + 4 + 30 + 6, 1e-3f);
    // Plain characters are 5 wide at this size and bold ones 5.5, so the width is 2 * 5.5 + 3 * 5
    // = 26. The tags themselves take no room.
    ExpectRect(ScreenRect("/Canvas/Tag"), {400 - 26.0f / 2, 300 - 6, 26, 12}, "tag");
}

TEST_F(LayoutGroups, AspectFittersKeepTheRatio) {
    struct AspectCase {
        const char* mode;
        float ratio;
        Rect expected;
    };
    // The rect starts as 300x100 around (400, 300). A controlling side keeps its length: 300 / 2 =
    // 150 high, or 100 * 0.5 = 50 wide. With ratio 1, fitting inside 800x600 gives a square of 600
    // and enveloping it one of 800, which overhangs by 100 at top and bottom. With "none" the
    // ratio is ignored.
    const AspectCase cases[] = {
        {"widthControlsHeight", 2.0f, {250, 225, 300, 150}},
        {"heightControlsWidth", 0.5f, {375, 250, 50, 100}},
        {"fitInParent", 1.0f, {100, 0, 600, 600}},
        {"envelopeParent", 1.0f, {0, -100, 800, 800}},
        {"none", 1.0f, {250, 250, 300, 100}},
    };
    for (const AspectCase& c : cases) {
        // A new scene for each case keeps the earlier canvas out of the path lookup. The fixture's
        // scene pointer must be fetched again, since it still refers to the previous scene.
        Engine::NewScene();
        scene = Engine::scene();
        // Doubled braces are how fmt writes a literal brace; the two single pairs take the mode
        // and the ratio.
        Load(CanvasWith(fmt::format(R"([{{ "name": "Feed", "rect": {{ "sizeDelta": [300, 100] }},
            "components": [{{ "type": "AspectRatioFitter", "aspectMode": "{}", "aspectRatio": {} }}] }}])",
                                    c.mode, c.ratio)));
        ExpectRect(ScreenRect("/Canvas/Feed"), c.expected, c.mode);
    }
}

// A list rebuilt within one frame: the entries handed to Destroy are neither placed, drawn
// nor hit while they wait for the frame's end.
TEST_F(LayoutGroups, EntriesWaitingForDestructionLeaveTheListAtOnce) {
    Load(CanvasWith(R"([
      { "name": "List", "rect": { "sizeDelta": [300, 400] }, "components": [
          { "type": "VerticalLayoutGroup", "childControlHeight": false,
            "childForceExpandHeight": false }],
        "children": [
          { "name": "old", "rect": { "sizeDelta": [0, 50] }, "components": [{ "type": "Image" }] },
          { "name": "entry", "rect": { "sizeDelta": [0, 50] }, "components": [{ "type": "Image" }] } ] } ])"));
    Frames(1);
    GameObject* list = Find("/Canvas/List");
    for (Transform* child : list->transform()->children()) Destroy(child->gameObject());
    // No frame has run since Destroy, yet a lookup by child index already skips both waiting
    // entries.
    EXPECT_EQ(Find("/Canvas/List/#0"), nullptr);
    GameObject* entry =
        scene->CreateGameObject("entry", list->transform(), TypeRegistry::Find("RectTransform"));
    // The height comes from here, as the group does not control it; the width of 0 is replaced by
    // the list's 300.
    RectTransform::Of(entry->transform())->sizeDelta = {0, 50};
    entry->AddComponent<Image>();
    // The name is shared with an entry that is waiting for destruction, so the lookup has to find
    // the new one. Its lower edge is 500 - 50 = 450; had the old entries still counted, it would
    // sit 100 lower.
    ExpectRect(ScreenRect("/Canvas/List/entry"), {250, 450, 300, 50}, "the new entry on top");
    std::vector<std::string> hit;
    for (const RaycastResult& result : EventSystem::current()->RaycastAll({400, 475}))
        hit.push_back(result.gameObject->name);
    // The point at y 475 lies in the first slot, which an old entry and the new one both occupied.
    // Only the live one may be reported.
    EXPECT_EQ(hit, std::vector<std::string>{"entry"});
    EXPECT_EQ(EventSystem::current()->RaycastAll({400, 425}).size(), 0u)
        << "where the second entry was";
}

}  // namespace
}  // namespace quill::platform::testing
