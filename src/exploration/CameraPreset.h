// A named framing of the camera rig: where it sits and looks relative to its target and how
// fast it gets there (-1 speeds mean the controller's own speeds from creation).
#pragma once

#include <string>

#include "platform/math/Vector3.h"

namespace quill {

struct CameraPreset {
    std::string name = "New Cam Preset";
    platform::Vector3 followOffset{0.0f, 0.0f, 0.0f};
    float followSpeed = -1.0f;
    platform::Vector3 lookOffset{0.0f, 0.0f, 0.0f};
    float lookSpeed = -1.0f;
    bool enabled = true;
};

}  // namespace quill
