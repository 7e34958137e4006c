/*
 * Drives an input field by simulated pointer, text and key input, and checks its text, its
 * display, its focus and the order of its callbacks. The fixture loads one canvas with a field and
 * a button, and the three listeners append to one shared log. Input is queued first and takes
 * effect when a frame runs, so the helpers pair the two. Tests that care about one step clear the
 * log just before it, which leaves only that step's callbacks to compare.
 */
#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::platform::testing {
namespace {

// The field covers x 250 to 550 and y 280 to 320 on the 800x600 screen. Both texts turn
// raycastTarget off, so a press on them reaches the field's own image.
const char* kForm = R"([
  { "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }], "children": [
    { "name": "Field", "rect": { "sizeDelta": [300, 40] }, "components": [
        { "type": "Image" },
        { "type": "InputField", "characterLimit": 8, "textComponent": { "ref": "Text" },
          "placeholder": { "ref": "Hint" } }], "children": [
      { "name": "Text", "rect": { "sizeDelta": [280, 30] },
        "components": [{ "type": "Text", "raycastTarget": false }] },
      { "name": "Hint", "rect": { "sizeDelta": [280, 30] },
        "components": [{ "type": "Text", "text": "Type here", "raycastTarget": false }] } ] },
    { "name": "Other", "rect": { "anchoredPosition": [0, -200], "sizeDelta": [100, 50] },
      "components": [{ "type": "Image" }, { "type": "Button" }] } ] } ])";

// These are the centres of the two rects. Other hangs 200 below the screen's centre at (400, 300),
// hence y 100. Moving either rect in kForm means moving its point here.
constexpr Vector2 kOnField{400, 300};
constexpr Vector2 kOnOther{400, 100};

class InputFields : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Load(kForm);
        field = Get<InputField>("/Canvas/Field");
        field->onValueChanged.AddListener(
            [this](std::string text) { told.push_back("changed:" + text); });
        field->onSubmit.AddListener([this](std::string text) { told.push_back("submit:" + text); });
        field->onEndEdit.AddListener([this](std::string text) { told.push_back("end:" + text); });
        Frames(1);
    }
    // The text is only queued by AddText; the frame that follows delivers it to whatever has
    // focus.
    void Type(const std::string& text) {
        Input::AddText(text);
        Frames(1);
    }
    // The key is held for one frame and up for the next, so two calls in a row count as two
    // separate presses.
    void Key(const char* key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    }
    std::string Shown() { return Get<Text>("/Canvas/Field/Text")->text; }
    bool HintShown() { return Get<Text>("/Canvas/Field/Hint")->enabled(); }

    InputField* field = nullptr;
    std::vector<std::string> told;
};

using Told = std::vector<std::string>;

TEST_F(InputFields, TakesTypingOnlyWhileFocused) {
    // Text that arrives without focus is dropped, not kept for later: after the click the field
    // holds just "hi".
    Type("ignored");
    EXPECT_EQ(field->text, "");
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    Click(kOnField);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    // The screen is 600 high, so the keyboard's 240 is 40% of it.
    EXPECT_NEAR(TouchScreenKeyboard::area().height, 240.0f, 1e-4f);
    // Focus alone leaves the hint up; it goes once the field has text.
    EXPECT_TRUE(HintShown());
    Type("hi");
    Type(" there");
    EXPECT_EQ(field->text, "hi there");
    EXPECT_EQ(Shown(), "hi there");
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(told, (Told{"changed:hi", "changed:hi there"}));
}

TEST_F(InputFields, StopsAtTheCharacterLimitCountingCharacters) {
    Click(kOnField);
    Type("caf\xC3\xA9 au lait");
    // The kept text is 8 characters but 9 bytes, as the accented letter takes two. A limit counted
    // in bytes would have cut the last space as well.
    EXPECT_EQ(field->text, "caf\xC3\xA9 au ");
    Type("x");
    EXPECT_EQ(field->text, "caf\xC3\xA9 au ");
}

TEST_F(InputFields, BackspaceDeletesTheLastCharacter) {
    Click(kOnField);
    Type("ab\xC3\xA9");
    // Both bytes of the accented letter must go at once, or half a UTF-8 sequence would stay
    // behind.
    Key("Backspace");
    EXPECT_EQ(field->text, "ab");
    // A backspace inside typed text is applied in order: c is added to "ab", removed again, and d
    // follows.
    Type("c\bd");
    EXPECT_EQ(field->text, "abd");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    // The fourth press meets an already empty field and must change nothing.
    Key("Backspace");
    EXPECT_EQ(field->text, "");
    EXPECT_TRUE(HintShown());
}

TEST_F(InputFields, ReturnSubmitsThenEndsTheEditAndFocusGoes) {
    Click(kOnField);
    Type("the key");
    told.clear();
    Key("Return");
    EXPECT_EQ(told, (Told{"submit:the key", "end:the key"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(TouchScreenKeyboard::visible());
    Type("more");
    EXPECT_EQ(field->text, "the key");
    // Pressed again, the selected field takes focus back.
    Click(kOnField);
    EXPECT_TRUE(field->isFocused());
    told.clear();
    // The newline acts as Return and is not stored. With the "!" the text is exactly 8 characters,
    // so it still fits the limit.
    Type("!\n");
    EXPECT_EQ(told, (Told{"changed:the key!", "submit:the key!", "end:the key!"}));
}

TEST_F(InputFields, PressingElsewhereEndsTheEdit) {
    Click(kOnField);
    Type("abc");
    told.clear();
    Click(kOnOther);
    // Losing focus ends the edit without a submit; only Return or a newline submits.
    EXPECT_EQ(told, (Told{"end:abc"}));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Find("/Canvas/Other"));
}

TEST_F(InputFields, TypedTagsShowAsTyped) {
    Click(kOnField);
    // The typed tags are 8 characters, just within the limit.
    Type("<b>x</b>");
    EXPECT_EQ(field->text, "<b>x</b>");
    // PlainText gives what a reader would see, so the test does not depend on how the display text
    // is escaped.
    EXPECT_EQ(RichText::PlainText(Shown()), "<b>x</b>");
    // Text the game writes into the field is shown the same way at the end of the frame.
    field->text = "<i>";
    Frames(1);
    EXPECT_EQ(RichText::PlainText(Shown()), "<i>");
}

TEST_F(InputFields, AnEndEditHandlerMayClearTheSelectionWhileItChanges) {
    // The messenger's handler does this; the event system ignores it mid-change.
    field->onEndEdit.AddListener([](std::string) {
        EventSystem* events = EventSystem::current();
        // Clicking Other ends the edit in the middle of a selection change, so the guard skips the
        // clearing and Other stays selected. Return ends it with no change under way, so the
        // selection is cleared to null.
        if (!events->alreadySelecting()) events->SetSelectedGameObject(nullptr);
    });
    Click(kOnField);
    Click(kOnOther);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Find("/Canvas/Other"));
    Click(kOnField);
    Key("Return");
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
}

}  // namespace
}  // namespace quill::platform::testing
