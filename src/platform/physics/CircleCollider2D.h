// A circle around `offset` in the object's XY plane; a non-uniform scale takes the larger of X
// and Y, so it stays a circle.
#pragma once

#include "platform/physics/Collider2D.h"

namespace quill::platform {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 local, Vector2 scale) const override;
    void LocalShape(WorldShape& shape, Vector2 scale) const override;
};

}  // namespace quill::platform
