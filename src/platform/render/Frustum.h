// The six planes bounding what a camera sees, for culling renderers by their world bounds.
#pragma once

#include <array>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector4.h"

namespace quill::platform {

class Frustum {
public:
    // Planes (a, b, c, d) with unit normals pointing inwards: a point p is inside a plane when
    // a·p.x + b·p.y + c·p.z + d >= 0. Order: left, right, bottom, top, near, far.
    std::array<Vector4, 6> planes{};

    // From a world-to-clip matrix (projection × world-to-camera) in the engine's clip space.
    static Frustum FromMatrix(const Matrix4x4& worldToClip);

    // Conservative: a box near a corner outside the view may still count as inside.
    bool Intersects(const Bounds& bounds) const;
};

}  // namespace quill::platform
