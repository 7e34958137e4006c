// The analog-glitch image effect of the camera on the same object: each amount runs from 0
// (none) to 1 (the strongest the backend draws); the backend clamps values outside.
#pragma once

#include "platform/engine/Behaviour.h"

namespace quill::platform {

class AnalogGlitch : public Behaviour {
public:
    float scanLineJitter = 0.0f;
    float verticalJump = 0.0f;
    float horizontalShake = 0.0f;
    float colorDrift = 0.0f;
};

}  // namespace quill::platform
