/*
 * Turns pointer and selection events into three flags that controls built on it can read. A left
 * press on an interactable control sets the pressed flag and asks the event system for the
 * selection; the selected flag itself changes only in OnSelect, OnDeselect and OnDisable.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace quill::platform {

QUILL_TYPE(Selectable, UIBehaviour) {
    type.Field("interactable", &Selectable::interactable).Method("Select", &Selectable::Select);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::GroupInteractable(gameObject());
}

void Selectable::Select() {
    EventSystem* events = EventSystem::current();
    // Skipped while the event system is already changing its selection, so one change does not
    // start inside another.
    if (!events->alreadySelecting()) events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left) return;
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left) return;
    // Interactability is not checked, so a control switched off while held still loses its pressed
    // state.
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}

void Selectable::OnSelect() {
    selected_ = true;
}

void Selectable::OnDeselect() {
    selected_ = false;
}

void Selectable::OnDisable() {
    pointerInside_ = false;
    pointerDown_ = false;
    EventSystem* events = EventSystem::current();
    if (events->currentSelectedGameObject() == gameObject() && !events->alreadySelecting())
        events->SetSelectedGameObject(nullptr);
    // Cleared here as well, for when the call above was skipped.
    selected_ = false;
}

}  // namespace quill::platform
