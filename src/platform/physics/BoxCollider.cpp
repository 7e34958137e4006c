/*
 * Keeps a local centre and size, set directly or copied from the renderer's local bounds, and
 * turns them into a world box on request. Each change to them ends in ShapeChanged, which queues
 * the collider for a refresh.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

QUILL_TYPE(BoxCollider, Collider) {
    type.Property<Vector3>("center", &BoxCollider::center, &BoxCollider::SetCenter)
        .Property<Vector3>("size", &BoxCollider::size, &BoxCollider::SetSize)
        .Property<bool>("fitToMesh", &BoxCollider::fitToMesh, &BoxCollider::SetFitToMesh);
}

void BoxCollider::SetFitToMesh(bool fit) {
    fitToMesh_ = fit;
    if (fit) FitToMesh();
}

void BoxCollider::FitToMesh() {
    // The renderer may be read after the collider in scene data, so enabling fits again.
    const Renderer* renderer = GetComponent<Renderer>();
    // Without a renderer the current centre and size stay.
    if (!renderer) return;
    const Bounds box = renderer->localBounds();
    center_ = box.center;
    size_ = box.size();
    ShapeChanged();
}

void BoxCollider::OnEnable() {
    // Fitting comes before the base call, so the collider is registered with its fitted size. It
    // also replaces values set by hand while fitToMesh is on.
    if (fitToMesh_) FitToMesh();
    Collider::OnEnable();
}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

PhysicsShape BoxCollider::ShapeAt(const Vector3& position, const Quaternion& rotation,
                                  const Vector3& scale) const {
    const Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    // A mirrored scale makes half extents negative, hence fabs: size 2 at scale -3 gives -3,
    // stored as 3.
    return PhysicsShape::Box(position + rotation * Vector3::Scale(center_, scale), rotation,
                             Vector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
}

}  // namespace quill::platform
