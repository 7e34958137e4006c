// The ambient-occlusion image effect of the camera on the same object; the quality level
// decides whether the game keeps it on.
#pragma once

#include "platform/engine/Behaviour.h"

namespace quill::platform {

class AmbientOcclusion : public Behaviour {
public:
    float intensity = 1.0f;
};

}  // namespace quill::platform
