// A box in the object's local space, turned and scaled with it.
#pragma once

#include "platform/physics/Collider.h"

namespace quill::platform {

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
};

}  // namespace quill::platform
