// Told when the pointer leaves this object and its children.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
