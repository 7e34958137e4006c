/*
 * Recomputes the plane from the transform on every update, so the cut follows the object as it
 * moves or turns.
 */
#include "behaviours/ClippingPlane.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/Vector4.h"

namespace quill {

using namespace platform;

QUILL_TYPE(ClippingPlane, Behaviour) {
    type.Field("mat", &ClippingPlane::mat);
}

void ClippingPlane::Update() {
    if (!mat) return;
    const Vector3 normal = transform()->up();
    const Vector3 point = transform()->position();
    // Points p on the plane satisfy dot(normal, p) + w = 0: facing up at height 3 gives (0, 1, 0,
    // -3).
    mat->material()->SetVector(kPlaneProperty,
                               {normal.x, normal.y, normal.z, -Vector3::Dot(normal, point)});
}

}  // namespace quill
