// Told when a press lands on this object or a child that does not take presses itself.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
