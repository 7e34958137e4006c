/*
 * Keeps the field's focus, its text and the label that shows it in step. Focus comes in through
 * selection: ActivateInputField selects the object, OnSelect calls it again, and that second call
 * sets focused_; deselecting, disabling or submitting clears it. Typing arrives in
 * ProcessKeyboard, which finishes the frame's edits before it refreshes the label and runs the
 * callbacks.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TouchScreenKeyboard.h"
#include "platform/ui/Utf8.h"

namespace quill::platform {

QUILL_TYPE(InputField, Selectable) {
    type.Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("lineType", &InputField::lineType)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit)
        .Property<bool>("isFocused", &InputField::isFocused, nullptr, true)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem* events = EventSystem::current();
    // While a selection is under way this is skipped and focus is taken directly, so the call from
    // OnSelect cannot start another selection.
    if (events->currentSelectedGameObject() != gameObject() && !events->alreadySelecting()) {
        // Selecting it comes back here through OnSelect.
        events->SetSelectedGameObject(gameObject());
        return;
    }
    if (focused_) return;
    focused_ = true;
    TouchScreenKeyboard::Open();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit runs: a handler that deselects or disables the field then meets the
    // guard above and raises no second onEndEdit.
    focused_ = false;
    TouchScreenKeyboard::Hide();
    ShowText();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    // Pressing the selected field again after a submit gives it focus back.
    if (hasSelection() && !focused_) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::Start() {
    ShowText();
}

// Runs every frame so that text assigned from outside, without ProcessKeyboard, is shown as well.
void InputField::LateUpdate() {
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

bool InputField::Insert(char32_t character) {
    // Counts code points, not bytes: with a limit of 3, two "é" take four bytes and still leave
    // room for one character.
    if (characterLimit > 0 && Utf8::Length(text) >= static_cast<std::size_t>(characterLimit))
        return false;
    Utf8::Append(text, character);
    return true;
}

void InputField::ProcessKeyboard() {
    if (!focused_) return;
    const bool newlines = lineType == LineType::multiLineNewline;
    // Compared with the result at the end, so a character typed and deleted within one frame
    // raises no onValueChanged.
    const std::string before = text;
    bool submit = false;
    for (char32_t c : Utf8::Decode(Input::inputString())) {
        if (c == U'\b') {
            Utf8::PopBack(text);
        } else if (c == U'\n' || c == U'\r') {
            if (!newlines) {
                submit = true;
                // Characters that follow the Return in this frame's input are dropped.
                break;
            }
            Insert(U'\n');
        } else if (c >= 0x20 && c != 0x7F) {
            Insert(c);
        }
    }
    if (Input::GetKeyDown("Backspace")) Utf8::PopBack(text);
    if (Input::GetKeyDown("Return") || Input::GetKeyDown("KeypadEnter")) {
        if (newlines)
            Insert(U'\n');
        else
            submit = true;
    }
    // An onValueChanged handler may destroy this field; the Ref then tests false and Submit is not
    // called on a dead object.
    Ref<InputField> self(this);
    if (text != before) {
        ShowText();
        onValueChanged.Invoke(text);
    }
    if (submit && self) Submit();
}

// Only focus is dropped here, not the selection, which is why OnPointerDown has to bring focus
// back itself.
void InputField::Submit() {
    Ref<InputField> self(this);
    onSubmit.Invoke(text);
    if (self) DeactivateInputField();
}

void InputField::ShowText() {
    if (Text* label = textComponent.get()) {
        // Typed text is never read as tags.
        std::string shown = label->richText ? RichText::Escape(text) : text;
        if (label->text != shown) label->text = std::move(shown);
    }
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text.empty())
        hint->SetEnabled(text.empty());
}

}  // namespace quill::platform
