#include "behaviours/FollowTransform.h"

#include "exploration/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/math/Mathf.h"

namespace quill {

using namespace platform;

QUILL_TYPE(FollowTransform, Behaviour) {
    type.Field("target", &FollowTransform::target)
        .Field("moveAxis", &FollowTransform::moveAxis)
        .Field("moveOffset", &FollowTransform::moveOffset)
        .Field("moveSpeed", &FollowTransform::moveSpeed)
        .Field("moveDistance", &FollowTransform::moveDistance)
        .Field("destroyWithTarget", &FollowTransform::destroyWithTarget)
        .Field("once", &FollowTransform::once)
        .Field("followRotation", &FollowTransform::followRotation)
        .Field("targetPosition", &FollowTransform::targetPosition);
}

void FollowTransform::Start() {
    if (!target && Player::instance) target = Player::instance->transform();
    if (!once) return;
    // Placed once where it belongs, not a frame's fraction of the way there.
    if (target) FollowStep(1.0f);
    // Off at once: the removal waits for the end of the frame, this frame's late update not.
    SetEnabled(false);
    Destroy(this);
}

void FollowTransform::LateUpdate() {
    if (target) {
        FollowStep(Mathf::Clamp01(moveSpeed * Time::deltaTime()));
        return;
    }
    if (destroyWithTarget) Destroy(gameObject());
}

void FollowTransform::FollowStep(float fraction) {
    if (!target) return;
    const Vector3 forward = target->forward();
    const Vector3 followed = target->position();
    const Vector3 position = transform()->position();
    targetPosition = position;
    for (int axis = 0; axis < 3; ++axis) {
        if (moveAxis[axis] == 0.0f) continue;
        // The distance behind the target counts on the followed axes only: an axis left to
        // the object itself must not creep along the target's forward direction.
        targetPosition[axis] =
            followed[axis] * moveAxis[axis] + moveOffset[axis] - forward[axis] * moveDistance;
    }
    transform()->SetPosition(position + (targetPosition - position) * fraction);
    if (followRotation && forward.sqrMagnitude() > 1e-12f)
        transform()->SetRotation(Quaternion::LookRotation(forward, Vector3::up));
}

}  // namespace quill
