// Told when the pointer comes over this object or one of its children.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
