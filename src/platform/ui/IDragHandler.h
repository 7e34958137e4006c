// Told every frame a drag that started on this object moves.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
