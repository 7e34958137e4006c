// A sphere in the object's local space; a non-uniform scale takes its largest axis, so the
// shape stays a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace quill::platform {

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f, 0.0f, 0.0f};
    float radius = 0.5f;

protected:
    ShapeParams Params() const override;
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;
};

}  // namespace quill::platform
