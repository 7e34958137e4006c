// A control that runs its onClick list when a press on it is released over it.
#pragma once

#include "platform/engine/CallbackList.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace quill::platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace quill::platform
