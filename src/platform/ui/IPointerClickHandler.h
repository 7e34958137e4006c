// Told when a press that went down on this object is released over it again.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
