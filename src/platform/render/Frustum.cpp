#include "platform/render/Frustum.h"

#include <cmath>

namespace quill::platform {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // Clip space keeps -w <= x, y, z <= w, so each plane is the last row plus or minus another.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    Frustum frustum;
    frustum.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (Vector4& plane : frustum.planes) {
        const float length = std::sqrt(plane.x * plane.x + plane.y * plane.y + plane.z * plane.z);
        if (length > 0.0f) plane = plane / length;
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    const Vector3& c = bounds.center;
    const Vector3& e = bounds.extents;
    for (const Vector4& p : planes) {
        const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float reach = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
        if (distance + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace quill::platform
