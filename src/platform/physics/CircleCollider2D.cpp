#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(CircleCollider2D, Collider2D) {
    type.Field("radius", &CircleCollider2D::radius);
}

bool CircleCollider2D::ContainsLocal(Vector2 local, Vector2 scale) const {
    const float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return (local - offset * scale).sqrMagnitude() <= r * r;
}

}  // namespace quill::platform
