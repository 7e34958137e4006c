// Base of the 2D colliders: shapes in the XY plane of the object, placed by its position, its
// turn about Z and its lossy scale, found by Physics2D point queries.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    // The shape in world space as the transform stands now: a convex polygon, a circle also
    // as the polygon drawn around it (what a box meets), and its exact centre and radius.
    struct WorldShape {
        static constexpr int kMaxPoints = 16;
        Vector2 points[kMaxPoints];
        int count = 0;
        bool circle = false;
        Vector2 centre{0.0f, 0.0f};
        float radius = 0.0f;

        void Translate(Vector2 by);
    };

    Vector2 offset{0.0f, 0.0f};
    // A trigger is found by point queries but never stops a moving body.
    bool isTrigger = false;

    // Whether the world point lies in the shape as the transform stands now; edges count.
    bool OverlapPoint(Vector2 point) const;
    // An enabled Rigidbody2D on this object or the nearest active ancestor that has one.
    Rigidbody2D* attachedRigidbody() const;
    WorldShape GetWorldShape() const;

protected:
    // `local` is the point relative to the object's position, turned back into its axes
    // (unscaled); `scale` is the lossy scale in X and Y.
    virtual bool ContainsLocal(Vector2 local, Vector2 scale) const = 0;
    // The shape in the same frame as `local` above.
    virtual void LocalShape(WorldShape& shape, Vector2 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
