/*
 * Copies the target's pose on every late update, without smoothing; with no target the object
 * stays put.
 */
#include "behaviours/MatchTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill {

using namespace platform;

QUILL_TYPE(MatchTransform, Behaviour) {
    type.Field("target", &MatchTransform::target).Field("offset", &MatchTransform::offset);
}

void MatchTransform::LateUpdate() {
    if (!target) return;
    const Quaternion rotation = target->rotation();
    // With offset (1, 0, 0) and a target turned 180 degrees about Y, the object sits at x - 1.
    transform()->SetPositionAndRotation(target->position() + rotation * offset, rotation);
}

}  // namespace quill
