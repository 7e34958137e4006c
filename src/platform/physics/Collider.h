// Base of the 3D colliders: the shape that ray casts hit and trigger volumes test, placed by
// the object's transform (position, rotation, lossy scale). Only enabled colliders on active
// objects take part.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/physics/PhysicsShape.h"

namespace quill::platform {

class Rigidbody;

class Collider : public Behaviour {
public:
    // A trigger is passed through by bodies and reports them entering and leaving instead.
    // Queries read it as it stands, so it needs no setter.
    bool isTrigger = false;

    // The world box around the shape as the transform stands now.
    Bounds bounds() const { return WorldShape().bounds(); }
    // The body this collider moves with: an enabled Rigidbody on its object or the nearest
    // active ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    PhysicsShape WorldShape() const;

protected:
    // Every setter of a field the shape is made from calls this, so that the cached world
    // shape is brought up to date before the next query.
    void ShapeChanged();
    // The shape for a transform at `position`, turned by `rotation`, scaled by `scale`.
    virtual PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                                 const Vector3& scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int slot_ = -1;        // index in the physics world while enabled on an active object
    bool queued_ = false;  // waiting in the physics world for its shape to be refreshed
};

}  // namespace quill::platform
