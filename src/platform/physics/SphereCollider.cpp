#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(SphereCollider, Collider) {
    type.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
}

Collider::ShapeParams SphereCollider::Params() const {
    return {center.x, center.y, center.z, radius, 0.0f, 0.0f, 0.0f};
}

PhysicsShape SphereCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& scale) const {
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return PhysicsShape::Sphere(position + rotation * Vector3::Scale(center, scale),
                                std::fabs(radius) * largest);
}

}  // namespace quill::platform
