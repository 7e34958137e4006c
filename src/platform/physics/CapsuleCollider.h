// A capsule along a local axis (`direction` 0, 1, 2 = X, Y, Z); `height` spans both caps.
// The scale along the axis stretches the height, the larger of the other two the radius.
#pragma once

#include "platform/physics/Collider.h"

namespace quill::platform {

class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f, 0.0f, 0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    ShapeParams Params() const override;
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;
};

}  // namespace quill::platform
