// An on/off control: a click flips isOn and tells onValueChanged; its graphic (the check
// mark) shows while it is on.
#pragma once

#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace quill::platform {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    BasicCallbackList<bool> onValueChanged;

    // Tells onValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowGraphic();
};

}  // namespace quill::platform
