#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace quill::platform {

QUILL_TYPE(Collider2D, Behaviour) {
    type.Field("offset", &Collider2D::offset);
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const Transform* t = transform();
    const Vector3 position = t->position(), scale = t->lossyScale();
    // The turn about Z is where the object's X axis points in the plane.
    const Vector3 right = t->right();
    const float length = std::hypot(right.x, right.y);
    const float c = length > 1e-6f ? right.x / length : 1.0f;
    const float s = length > 1e-6f ? right.y / length : 0.0f;
    const Vector2 d = point - Vector2(position.x, position.y);
    return ContainsLocal({d.x * c + d.y * s, -d.x * s + d.y * c}, {scale.x, scale.y});
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        for (Rigidbody2D* body : t->gameObject()->GetComponents<Rigidbody2D>()) {
            if (body->enabled()) return body;
        }
    }
    return nullptr;
}

void Collider2D::OnEnable() {
    Physics2D::Add(this);
}

void Collider2D::OnDisable() {
    Physics2D::Remove(this);
}

}  // namespace quill::platform
