/*
 * Answers point tests and builds the four corners in the collider's unrotated frame, with scale
 * applied to both offset and size; the base class handles turn and position.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(BoxCollider2D, Collider2D) {
    type.Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::ContainsLocal(Vector2 local, Vector2 scale) const {
    const Vector2 d = local - offset * scale;
    const Vector2 half = size * scale * 0.5f;
    return std::fabs(d.x) <= std::fabs(half.x) && std::fabs(d.y) <= std::fabs(half.y);
}

void BoxCollider2D::LocalShape(WorldShape& shape, Vector2 scale) const {
    const Vector2 centre = offset * scale;
    const Vector2 size2 = size * scale * 0.5f;
    // Absolute half sizes keep the corners counter-clockwise from the lower left even when a scale
    // is negative.
    const Vector2 half(std::fabs(size2.x), std::fabs(size2.y));
    shape.centre = centre;
    shape.count = 4;
    shape.points[0] = centre + Vector2(-half.x, -half.y);
    shape.points[1] = centre + Vector2(half.x, -half.y);
    shape.points[2] = centre + Vector2(half.x, half.y);
    shape.points[3] = centre + Vector2(-half.x, half.y);
}

}  // namespace quill::platform
