/*
 * Tests how pointer input turns into selection, clicks, drags and handler calls. The fixture loads
 * one canvas from text and lets both buttons append to a shared list, so a test moves the
 * simulated pointer through the helpers and then compares names in order. Press, Release, Click
 * and PointerAt are followed by checks with no extra frame between, so their effect must be in
 * place when they return. The last tests cover which event system is current, where a scripted
 * click lands and when a selection is dropped.
 */
#include "UiEventProbe.h"
#include "UiTestSupport.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/PointerTargets.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

namespace quill::platform::testing {

// Writes down what the event system holds as selected during its own Update.
class SelectionWatcher : public Behaviour {
public:
    std::vector<std::string> seen;

protected:
    // Writes only on the frame where the button goes down, so a press leaves one entry and a
    // release leaves none.
    void Update() override {
        GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        if (Input::GetMouseButtonDown(0)) seen.push_back(selected ? selected->name : "(none)");
    }
};

// kControls creates this component by its type name, so the type has to be registered; the empty
// body adds no loadable fields.
QUILL_TYPE(SelectionWatcher, Behaviour) {}

namespace {

// Two buttons side by side over a plain image; a toggle below them.
const char* kControls = R"([
  { "name": "Watcher", "components": [{ "type": "SelectionWatcher" }] },
  { "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
    { "name": "Plain", "rect": { "sizeDelta": [800, 200] }, "components": [{ "type": "Image" }] },
    { "name": "Group", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [{ "type": "CanvasGroup" }], "children": [
      { "name": "A", "rect": { "anchoredPosition": [-100, 0], "sizeDelta": [100, 100] },
        "components": [{ "type": "Image" }, { "type": "Button" }], "children": [
        { "name": "Label", "rect": { "sizeDelta": [80, 20] }, "components": [{ "type": "Text", "text": "A" }] } ] },
      { "name": "B", "rect": { "anchoredPosition": [100, 0], "sizeDelta": [100, 100] },
        "components": [{ "type": "Image" }, { "type": "Button" }] },
      { "name": "Check", "rect": { "anchoredPosition": [0, -200], "sizeDelta": [50, 50] },
        "components": [{ "type": "Image" }, { "type": "Toggle", "isOn": false }] } ] } ] } ])";

// Screen points, with y growing upwards and the canvas centre at (400, 300). A spans 250 to 350 on
// both axes and its label only y 290 to 310, so kOnA at y 330 hits the image and kOnALabel the
// text. kOnPlain lies in the gap between the buttons, and kOnNothing above the plain image, which
// ends at y 400.
constexpr Vector2 kOnA{300, 330};
constexpr Vector2 kOnALabel{300, 300};
constexpr Vector2 kOnB{500, 300};
constexpr Vector2 kOnPlain{400, 230};
constexpr Vector2 kOnNothing{400, 550};
constexpr Vector2 kOnCheck{400, 100};

class UiEvents : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load(kControls);
        Get<Button>("/Canvas/Group/A")->onClick.AddListener([this] { clicks.push_back("A"); });
        Get<Button>("/Canvas/Group/B")->onClick.AddListener([this] { clicks.push_back("B"); });
        Frames(1);
    }
    std::string Selected() {
        GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        return selected ? selected->name : "(none)";
    }
    // Both buttons write here, so the order of clicks across them can be compared too.
    std::vector<std::string> clicks;
};

TEST_F(UiEvents, APressSelectsTheControlBeforeThatFramesUpdate) {
    Press(kOnALabel);
    EXPECT_EQ(Selected(), "A");
    Release(kOnALabel);
    EXPECT_EQ(Selected(), "A");
    Click(kOnB);
    EXPECT_EQ(Selected(), "B");
    Click(kOnPlain);
    EXPECT_EQ(Selected(), "(none)");
    Click(kOnA);
    Click(kOnNothing);
    EXPECT_EQ(Selected(), "(none)");
    // Five presses give five entries. If selection changed only after Update, each entry would lag
    // one press behind and the first would be "(none)".
    EXPECT_EQ(Get<SelectionWatcher>("/Watcher")->seen,
              (std::vector<std::string>{"A", "B", "(none)", "A", "(none)"}));
}

TEST_F(UiEvents, AButtonClicksOnlyWhenReleasedOverItself) {
    struct ClickCase {
        const char* label;
        Vector2 down, up;
        std::vector<std::string> clicks;
    };
    const ClickCase cases[] = {
        {"press and release on A", kOnA, kOnA, {"A"}},
        {"press on its label", kOnALabel, kOnA, {"A"}},
        {"release on B", kOnA, kOnB, {}},
        {"release on nothing", kOnA, kOnNothing, {}},
        {"press on nothing, release on A", kOnNothing, kOnA, {}},
    };
    for (const ClickCase& c : cases) {
        // The list belongs to the fixture, so clicks from the previous case would otherwise count
        // in this one.
        clicks.clear();
        Press(c.down);
        EXPECT_TRUE(clicks.empty()) << c.label << ": clicked on the press";
        Release(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.label;
    }
}

TEST_F(UiEvents, ControlsThatAreNotInteractableDoNotReact) {
    Get<Button>("/Canvas/Group/A")->interactable = false;
    Click(kOnA);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Selected(), "(none)");

    // A is switched back on first, which leaves the group as the only reason for the next clicks
    // to fail.
    Get<Button>("/Canvas/Group/A")->interactable = true;
    Get<CanvasGroup>("/Canvas/Group")->interactable = false;
    Click(kOnA);
    Click(kOnCheck);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(Get<Toggle>("/Canvas/Group/Check")->isOn);
    EXPECT_EQ(Selected(), "(none)");
    // Not interactable still blocks: the press does not reach the image below.
    EXPECT_EQ(EventSystem::current()->RaycastAll(kOnA).front().gameObject->name, "A");
}

TEST_F(UiEvents, AToggleFlipsOnClickAndTellsItsList) {
    Toggle* toggle = Get<Toggle>("/Canvas/Group/Check");
    std::vector<bool> told;
    toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
    Click(kOnCheck);
    Click(kOnCheck);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    // The two clicks report true, then false. SetIsOnWithoutNotify turns the toggle on silently,
    // and SetIsOn(true) then changes nothing, so neither adds an entry.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle->isOn);
}

TEST_F(UiEvents, HandlersHearEnterDownUpClickAndExitInOrder) {
    auto* probe = Find("/Canvas/Group/B")->AddComponent<UiEventProbe>();
    PointerAt(kOnB);
    Click(kOnB);
    PointerAt(kOnNothing);
    // There is one "enter" only: the click happens where the pointer already rests.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
    PointerAt(kOnB);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(UiEvents, AChildsEventsReachTheNearestAncestorThatHandlesThem) {
    auto* probe = Find("/Canvas")->AddComponent<UiEventProbe>();
    Click(kOnPlain);
    // Scroll is only queued here and needs the next frame to be delivered.
    Input::AddScroll(1.0f);
    Frames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"enter", "down", "up", "click", "scroll"}));
}

TEST_F(UiEvents, ADragPastTheThresholdStopsTheClickAndReachesTheDragHandler) {
    auto* probe = Find("/Canvas/Group")->AddComponent<UiEventProbe>();
    Press(kOnA);
    PointerAt(kOnA + Vector2(5, 0));
    EXPECT_EQ(std::count(probe->events.begin(), probe->events.end(), "beginDrag"), 0);
    PointerAt(kOnA + Vector2(30, 0));
    PointerAt(kOnA + Vector2(40, 0));
    Release(kOnA + Vector2(40, 0));
    EXPECT_TRUE(clicks.empty());
    const auto begin = std::find(probe->events.begin(), probe->events.end(), "beginDrag");
    // Starting at beginDrag leaves out earlier events. If no drag began, the range is empty and
    // the comparison below fails.
    const std::vector<std::string> drags(begin, probe->events.end());
    EXPECT_EQ(drags, (std::vector<std::string>{"beginDrag", "drag", "drag", "endDrag"}));
    // The move to 30 begins the drag and already counts as its first step, so the sum is 25 (from
    // 5 to 30) plus 10 (from 30 to 40). The first 5 came before the drag began.
    EXPECT_NEAR(probe->dragged.x, 35.0f, 1e-4f);
}

TEST_F(UiEvents, TheScenesEventSystemTakesOverFromTheDefault) {
    EventSystem* fallback = EventSystem::current();
    Click(kOnA);
    auto* own = scene->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    // No frame has run since the component was added, so it must become current at once.
    EXPECT_EQ(EventSystem::current(), own);
    EXPECT_NE(own, fallback);
    Click(kOnB);
    EXPECT_EQ(own->currentSelectedGameObject(), Find("/Canvas/Group/B"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
    own->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), fallback);
}

TEST_F(UiEvents, ScriptedClicksLandOnTheCentreOfAnActiveRectOnACanvas) {
    const auto at = PointerTargets::Locate(Find("/Canvas/Group/B"));
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 500.0f, 1e-3f);
    EXPECT_NEAR(at->y, 300.0f, 1e-3f);
    Find("/Canvas/Group")->SetActive(false);
    EXPECT_FALSE(PointerTargets::Locate(Find("/Canvas/Group/B")).has_value());
    // The group is active again before the canvas is disabled, so each refusal has a single cause.
    Find("/Canvas/Group")->SetActive(true);
    Get<Canvas>("/Canvas")->SetEnabled(false);
    EXPECT_FALSE(PointerTargets::Locate(Find("/Canvas/Group/B")).has_value());
    EXPECT_FALSE(PointerTargets::Locate(Find("/Watcher")).has_value());
}

TEST_F(UiEvents, ADisabledSelectionIsGivenUp) {
    Click(kOnA);
    EXPECT_EQ(Selected(), "A");
    Find("/Canvas/Group/A")->SetActive(false);
    // No frame runs after the deactivation, so dropping the selection cannot wait for the next
    // update.
    EXPECT_EQ(Selected(), "(none)");
}

}  // namespace
}  // namespace quill::platform::testing
