// Told when this object stops being the event system's selection.
#pragma once

namespace quill::platform {

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace quill::platform
