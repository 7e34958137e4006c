// Told when this object becomes the event system's selection.
#pragma once

namespace quill::platform {

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

}  // namespace quill::platform
