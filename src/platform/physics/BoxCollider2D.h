// A rectangle of `size` around `offset` in the object's XY plane.
#pragma once

#include "platform/physics/Collider2D.h"

namespace quill::platform {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

protected:
    bool ContainsLocal(Vector2 local, Vector2 scale) const override;
    void LocalShape(WorldShape& shape, Vector2 scale) const override;
};

}  // namespace quill::platform
