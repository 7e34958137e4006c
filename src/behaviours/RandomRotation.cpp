#include "behaviours/RandomRotation.h"

#include <cfenv>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill {

using namespace platform;

QUILL_TYPE(RandomRotation, Behaviour) {
    type.Field("rotateAxis", &RandomRotation::rotateAxis)
        .Field("minAngle", &RandomRotation::minAngle);
}

float RandomRotation::Turn(float u, float step, float factor) {
    // An axis that is not turned draws nothing either: no division by a zero step.
    if (step == 0.0f || factor == 0.0f || !std::isfinite(step) || !std::isfinite(factor))
        return 0.0f;
    // Round half to even, whatever rounding mode the process was left in.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float steps = std::nearbyint(u * (360.0f / step));
    std::fesetround(mode);
    return steps * step * factor;
}

void RandomRotation::Start() {
    Vector3 angles = transform()->localEulerAngles();
    bool turned = false;
    for (int axis = 0; axis < 3; ++axis) {
        if (minAngle[axis] == 0.0f || rotateAxis[axis] == 0.0f) continue;
        angles[axis] += Turn(Random::value(), minAngle[axis], rotateAxis[axis]);
        turned = true;
    }
    if (turned) transform()->SetLocalEulerAngles(angles);
}

}  // namespace quill
