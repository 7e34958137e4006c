// Told when a drag that started on this object is released.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
