// A collider's shape in world space and the exact tests run on it: ray entry and overlap
// with another shape. Spheres are capsules whose segment is a single point.
#pragma once

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

struct PhysicsShape {
    enum class Kind { Box, Capsule };

    Kind kind = Kind::Box;
    // Box: centre, unit axes and half sizes along them.
    Vector3 center;
    Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    Vector3 halfExtents;
    // Capsule: the segment between the centres of its end spheres, and their radius.
    Vector3 start, end;
    float radius = 0.0f;

    static PhysicsShape Box(const Vector3& center, const Quaternion& rotation,
                            const Vector3& halfExtents);
    static PhysicsShape Capsule(const Vector3& start, const Vector3& end, float radius);
    static PhysicsShape Sphere(const Vector3& center, float radius) {
        return Capsule(center, center, radius);
    }

    Bounds bounds() const;
    // Where the ray enters the shape; false when it misses, or starts inside (surface included
    // when it points outwards), so that a probe from within a collider passes through it.
    bool Raycast(const Ray& ray, float& distance, Vector3& normal) const;
    // Touching counts.
    bool Overlaps(const PhysicsShape& other) const;
};

}  // namespace quill::platform
