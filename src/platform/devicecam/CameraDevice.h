// A camera that the device offers, as the platform lists it.
#pragma once

#include <string>

namespace quill::platform {

struct CameraDevice {
    std::string name;
    bool isFrontFacing = false;
};

}  // namespace quill::platform
