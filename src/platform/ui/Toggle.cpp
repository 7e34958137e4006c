/*
 * Keeps an on/off value and mirrors it in the enabled state of a graphic. Clicks and SetIsOn
 * report a change to listeners, SetIsOnWithoutNotify does not. The graphic is synced again in
 * LateUpdate, which picks up writes made straight to isOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(Toggle, Selectable) {
    type.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    ShowGraphic();
    // Comes last, so listeners find both the value and the graphic already updated.
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::LateUpdate() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (graphic && graphic->enabled() != isOn) graphic->SetEnabled(isOn);
}

}  // namespace quill::platform
