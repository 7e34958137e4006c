/*
 * Exposes the body's fields to the type system and keeps it listed in PhysicsWorld from OnEnable
 * to OnDisable, so that only listed bodies are stepped and report triggers.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/physics/PhysicsWorld.h"

namespace quill::platform {

QUILL_TYPE(Rigidbody, Behaviour) {
    type.Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("velocity", &Rigidbody::velocity)
        .Field("mass", &Rigidbody::mass);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(this);
}

}  // namespace quill::platform
