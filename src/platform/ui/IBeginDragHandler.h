// Told when a press on this object has moved far enough to count as a drag.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
