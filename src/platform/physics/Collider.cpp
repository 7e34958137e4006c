/*
 * Connects 3D colliders to the physics world: enabling adds them, disabling removes them, and
 * shape changes queue them for a refresh. WorldShape bypasses that queue and builds from the
 * current transform through the subclass's ShapeAt.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace quill::platform {

QUILL_TYPE(Collider, Behaviour) {
    type.Field("isTrigger", &Collider::isTrigger);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        // Skips an inactive object but keeps climbing, as an ancestor may still be active.
        if (!t->gameObject()->activeInHierarchy()) continue;
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            if (body->enabled()) return body;
        }
    }
    return nullptr;
}

PhysicsShape Collider::WorldShape() const {
    const Transform* t = transform();
    return ShapeAt(t->position(), t->rotation(), t->lossyScale());
}

void Collider::ShapeChanged() {
    PhysicsWorld::Get().Queue(this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(this);
}

}  // namespace quill::platform
