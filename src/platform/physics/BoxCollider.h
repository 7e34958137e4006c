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
    // Takes the centre and size from the box around what the object's renderer draws (a mesh
    // file's bounds), now and whenever it is enabled; scene data sets it as `fitToMesh`.
    bool fitToMesh() const { return fitToMesh_; }
    void SetFitToMesh(bool fit);
    void FitToMesh();

protected:
    PhysicsShape ShapeAt(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) const override;
    void OnEnable() override;

private:
    Vector3 center_{0.0f, 0.0f, 0.0f};
    Vector3 size_{1.0f, 1.0f, 1.0f};
    bool fitToMesh_ = false;
};

}  // namespace quill::platform
