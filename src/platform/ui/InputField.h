// A text field: pressing it gives it focus (and opens the on-screen keyboard), typed text goes
// into it while focused, Backspace deletes, Return submits (onSubmit, then onEndEdit as focus
// goes). What it holds is shown in its text component exactly as typed.
#pragma once

#include <string>
#include <string_view>
#include "platform/engine/FieldCodec.h"

#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace quill::platform {

class InputField : public Selectable {
public:
    enum class LineType { singleLine, multiLineSubmit, multiLineNewline };

    std::string text;
    // Characters (code points) it takes at most; 0 for no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    // Shown while the field is empty.
    Ref<Graphic> placeholder;
    // Return submits, except in multiLineNewline where it starts a new line.
    LineType lineType = LineType::singleLine;
    // After every change the player makes.
    BasicCallbackList<std::string> onValueChanged;
    // When it loses focus, with the text it holds.
    BasicCallbackList<std::string> onEndEdit;
    BasicCallbackList<std::string> onSubmit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // This frame's typing; the event system calls it for the focused selection.
    void ProcessKeyboard();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Insert(char32_t character);
    void Submit();
    void ShowText();

    bool focused_ = false;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::InputField::LineType, singleLine, multiLineSubmit, multiLineNewline);
