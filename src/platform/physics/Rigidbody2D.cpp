/*
 * Reads and writes the body's position through its transform's X and Y, and holds at most one
 * requested move for the physics step.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Physics2D.h"

namespace quill::platform {

QUILL_TYPE(Rigidbody2D, Behaviour) {
    type.Field("isKinematic", &Rigidbody2D::isKinematic)
        .Property<Vector2>("position", &Rigidbody2D::position, &Rigidbody2D::SetPosition, true);
}

Vector2 Rigidbody2D::position() const {
    const Vector3 p = transform()->position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform* t = transform();
    t->SetPosition(Vector3(position.x, position.y, t->position().z));
}

void Rigidbody2D::MovePosition(Vector2 position) {
    // A later call overwrites the earlier target, and a disabled body ignores the request.
    if (isActiveAndEnabled()) pendingMove_ = position;
}

void Rigidbody2D::OnEnable() {
    Physics2D::AddBody(this);
}

void Rigidbody2D::OnDisable() {
    // Without this, a move requested before disabling could still be waiting when the body is
    // enabled again.
    pendingMove_.reset();
    Physics2D::RemoveBody(this);
}

}  // namespace quill::platform
