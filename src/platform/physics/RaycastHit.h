// What a ray cast found: where, the surface's outward normal there, how far along the ray,
// and the collider (a handle, so a kept hit reads as gone with it).
#pragma once

#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace quill::platform {

class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;

    // The collider's transform, or null when there is none.
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace quill::platform
