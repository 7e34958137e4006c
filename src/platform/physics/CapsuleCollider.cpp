#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(CapsuleCollider, Collider) {
    type.Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

Collider::ShapeParams CapsuleCollider::Params() const {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(direction), 0.0f};
}

PhysicsShape CapsuleCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                      const Vector3& scale) const {
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vector3 local = axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward;
    const float worldRadius = std::fabs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // A height shorter than the two caps leaves a sphere.
    const float halfSegment = std::max(std::fabs(height) * s[axis] * 0.5f - worldRadius, 0.0f);
    const Vector3 middle = position + rotation * Vector3::Scale(center, scale);
    const Vector3 along = rotation * local * halfSegment;
    return PhysicsShape::Capsule(middle - along, middle + along, worldRadius);
}

}  // namespace quill::platform
