// Turns an object once, when it starts, by a random whole number of angle steps per axis: the
// same props look different each time a level is entered.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector3.h"

namespace quill {

class RandomRotation : public platform::Behaviour {
public:
    // Per axis, a factor on the turn, normally 0 or 1.
    platform::Vector3 rotateAxis{0.0f, 0.0f, 0.0f};
    // Per axis, the angle step in degrees.
    platform::Vector3 minAngle{1.0f, 1.0f, 1.0f};

    // The turn about one axis for a draw `u` in [0, 1]: u × 360 ÷ step rounded to the nearest
    // whole number of steps (halves to the even one), times the step and the factor. 0 when
    // the step or the factor is 0.
    static float Turn(float u, float step, float factor);

protected:
    void Start() override;
};

}  // namespace quill
