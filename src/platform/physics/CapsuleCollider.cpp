/*
 * Stores a capsule's centre, radius, height and axis, and converts them into a world segment with
 * a radius. The setters store values as given and queue a refresh through ShapeChanged; odd values
 * are dealt with in ShapeAt, which takes absolute sizes and replaces an unknown axis.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(CapsuleCollider, Collider) {
    type.Property<Vector3>("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
        .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property<int>("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = direction;
    ShapeChanged();
}

PhysicsShape CapsuleCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                      const Vector3& scale) const {
    // Anything but 0, 1 or 2 falls back to Y, which also keeps the index into s in range.
    const int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vector3 local = axis == 0 ? Vector3::right : axis == 1 ? Vector3::up : Vector3::forward;
    // The modulo picks the two axes across the capsule. With direction 1, radius 0.5, height 2 and
    // scale (1, 3, 2), the radius is 0.5 * 2 = 1 and the half segment 2 * 3 * 0.5 - 1 = 2.
    const float worldRadius = std::fabs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // A height shorter than the two caps leaves a sphere.
    const float halfSegment = std::max(std::fabs(height_) * s[axis] * 0.5f - worldRadius, 0.0f);
    const Vector3 middle = position + rotation * Vector3::Scale(center_, scale);
    const Vector3 along = rotation * local * halfSegment;
    return PhysicsShape::Capsule(middle - along, middle + along, worldRadius);
}

}  // namespace quill::platform
