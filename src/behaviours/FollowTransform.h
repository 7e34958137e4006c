// Follows another object (the player when none is named) with smoothing, on chosen axes and a
// distance behind it along its forward direction; optionally facing where it faces.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"

namespace quill {

class FollowTransform : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> target;
    // Per axis, a factor on the target's coordinate; 0 leaves the axis to the object itself.
    platform::Vector3 moveAxis{1.0f, 1.0f, 1.0f};
    platform::Vector3 moveOffset{0.0f, 0.0f, 0.0f};
    float moveSpeed = 0.0f;
    float moveDistance = 1.0f;
    bool destroyWithTarget = false;
    bool once = false;
    bool followRotation = false;
    platform::Vector3 targetPosition{0.0f, 0.0f, 0.0f};

    // One step of `fraction` (0..1) of the way to the follow point.
    void FollowStep(float fraction);

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace quill
