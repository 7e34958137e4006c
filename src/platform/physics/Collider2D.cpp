/*
 * Carries points and shapes between world space and the collider's own frame, where the subclasses
 * do their work. OverlapPoint turns a world point back and asks ContainsLocal, while GetWorldShape
 * lets LocalShape fill in the outline and then turns and moves it out. Both take the turn from
 * TurnOf, so the two directions agree.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace quill::platform {

QUILL_TYPE(Collider2D, Behaviour) {
    type.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

namespace {
// The turn about Z is where the object's X axis points in the plane: its cosine and sine.
Vector2 TurnOf(const Transform* t) {
    const Vector3 right = t->right();
    const float length = std::hypot(right.x, right.y);
    // An X axis pointing almost straight along Z has no direction in the plane, so it counts as
    // unturned instead of dividing by nearly zero.
    if (length <= 1e-6f) return {1.0f, 0.0f};
    return {right.x / length, right.y / length};
}
}  // namespace

// Moves the centre with the points so that circle and polygon stay together; the radius is
// unaffected.
void Collider2D::WorldShape::Translate(Vector2 by) {
    for (int i = 0; i < count; ++i) points[i] += by;
    centre += by;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const Transform* t = transform();
    const Vector3 position = t->position(), scale = t->lossyScale();
    const Vector2 turn = TurnOf(t);
    const float c = turn.x, s = turn.y;
    const Vector2 d = point - Vector2(position.x, position.y);
    // The inverse turn: at 90 degrees c = 0 and s = 1, so an offset of (0, 1) becomes (1, 0).
    // Scale is passed on, not divided out, so a zero scale causes no division.
    return ContainsLocal({d.x * c + d.y * s, -d.x * s + d.y * c}, {scale.x, scale.y});
}

Collider2D::WorldShape Collider2D::GetWorldShape() const {
    const Transform* t = transform();
    const Vector3 position = t->position(), scale = t->lossyScale();
    const Vector2 turn = TurnOf(t);
    WorldShape shape;
    LocalShape(shape, {scale.x, scale.y});
    const Vector2 at(position.x, position.y);
    const auto place = [&](Vector2 p) {
        // Turns first, then moves; at 90 degrees (1, 0) becomes (0, 1). LocalShape has already
        // applied the scale, so it must not be applied again here.
        return at + Vector2(p.x * turn.x - p.y * turn.y, p.x * turn.y + p.y * turn.x);
    };
    for (int i = 0; i < shape.count; ++i) shape.points[i] = place(shape.points[i]);
    shape.centre = place(shape.centre);
    return shape;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        for (Rigidbody2D* body : t->gameObject()->GetComponents<Rigidbody2D>()) {
            // The first enabled body wins, starting with the collider's own object, so a nearer
            // body hides one further up.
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
