// A half-line from an origin along a unit direction: camera rays and physics casts.
#pragma once

#include "platform/math/Vector3.h"

namespace quill::platform {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace quill::platform
