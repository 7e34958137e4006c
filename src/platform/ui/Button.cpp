/*
 * Invokes onClick for left-button clicks only, and only if the button is active, enabled and
 * interactable when the click arrives.
 */
#include "platform/ui/Button.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(Button, Selectable) {
    type.Field("onClick", &Button::onClick);
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace quill::platform
