/*
 * Builds the world sphere from a local centre and radius; both setters report the change through
 * ShapeChanged, since the world works from a cached shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(SphereCollider, Collider) {
    type.Property<Vector3>("center", &SphereCollider::center, &SphereCollider::SetCenter)
        .Property<float>("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

PhysicsShape SphereCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                     const Vector3& scale) const {
    // Absolute values keep a mirrored scale from shrinking the sphere: scale (1, -3, 2) with
    // radius 0.5 gives a radius of 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return PhysicsShape::Sphere(position + rotation * Vector3::Scale(center_, scale),
                                std::fabs(radius_) * largest);
}

}  // namespace quill::platform
