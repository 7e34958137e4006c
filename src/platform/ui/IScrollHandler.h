// Told when the wheel turns over this object.
#pragma once

#include "platform/ui/PointerEventData.h"

namespace quill::platform {

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace quill::platform
