// A sphere in the object's local space; a non-uniform scale takes its largest axis, so the
// shape stays a sphere.
#pragma once

#include "platform/physics/Collider.h"

namespace quill::platform {

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    float radius_ = 0.5f;
};

}  // namespace quill::platform
