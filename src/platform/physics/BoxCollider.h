// A box in the object's local space, turned and scaled with it.
#pragma once

#include "platform/physics/Collider.h"

namespace quill::platform {

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 size{1.0f, 1.0f, 1.0f};

protected:
    ShapeParams Params() const override;
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;
};

}  // namespace quill::platform
