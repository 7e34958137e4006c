#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(BoxCollider, Collider) {
    type.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
}

Collider::ShapeParams BoxCollider::Params() const {
    return {center.x, center.y, center.z, size.x, size.y, size.z, 0.0f};
}

PhysicsShape BoxCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                  const Vector3& scale) const {
    const Vector3 half = Vector3::Scale(size, scale) * 0.5f;
    return PhysicsShape::Box(position + rotation * Vector3::Scale(center, scale), rotation,
                             Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

}  // namespace quill::platform
