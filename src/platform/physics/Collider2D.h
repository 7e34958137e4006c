// Base of the 2D colliders: shapes in the XY plane of the object, placed by its position, its
// turn about Z and its lossy scale, found by Physics2D point queries.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    Vector2 offset{0.0f, 0.0f};

    // Whether the world point lies in the shape as the transform stands now; edges count.
    bool OverlapPoint(Vector2 point) const;
    // An enabled Rigidbody2D on this object or the nearest active ancestor that has one.
    Rigidbody2D* attachedRigidbody() const;

protected:
    // `local` is the point relative to the object's position, turned back into its axes
    // (unscaled); `scale` is the lossy scale in X and Y.
    virtual bool ContainsLocal(Vector2 local, Vector2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
