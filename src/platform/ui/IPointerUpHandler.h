// Told when the press that went down on this object is released, wherever that is.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
