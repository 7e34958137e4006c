#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/Mathf.h"

namespace quill::platform {

QUILL_TYPE(CircleCollider2D, Collider2D) {
    type.Field("radius", &CircleCollider2D::radius);
}

namespace {
float ScaledRadius(float radius, Vector2 scale) {
    return std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
}
}  // namespace

bool CircleCollider2D::ContainsLocal(Vector2 local, Vector2 scale) const {
    const float r = ScaledRadius(radius, scale);
    return (local - offset * scale).sqrMagnitude() <= r * r;
}

// The polygon's edges touch the circle, so a box stopped by it never reaches inside.
void CircleCollider2D::LocalShape(WorldShape& shape, Vector2 scale) const {
    const float r = ScaledRadius(radius, scale);
    const int n = WorldShape::kMaxPoints;
    const float step = 2.0f * Mathf::PI / static_cast<float>(n);
    const float corner = r / std::cos(step * 0.5f);
    shape.circle = true;
    shape.centre = offset * scale;
    shape.radius = r;
    shape.count = n;
    for (int i = 0; i < n; ++i) {
        // Half a step round, so that an edge, not a corner, faces each axis.
        const float a = step * (static_cast<float>(i) + 0.5f);
        shape.points[i] = shape.centre + Vector2(std::cos(a), std::sin(a)) * corner;
    }
}

}  // namespace quill::platform
