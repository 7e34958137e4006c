// An axis-aligned box in world space: renderer and collider extents for visibility and casts.
#pragma once

#include <cmath>
#include <limits>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

// Keeps a box as its centre and half its size, and derives the two corners from them whenever they
// are needed. Growing the box to hold a point or another box goes through SetMinMax, which turns
// corners back into centre and half size. The tests work axis by axis and count touching faces as
// inside or overlapping.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        // Needs the extents just set: for 2 to 6 on an axis they are 2, so the centre is 4.
        center = min + extents;
    }
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.min());
        Encapsulate(other.max());
    }
    // The amount is added to the full size, so each face moves out by half of it.
    void Expand(float amount) { extents = extents + Vector3(amount, amount, amount) * 0.5f; }
    bool Contains(const Vector3& p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& other) const {
        const Vector3 a = min(), b = max(), c = other.min(), d = other.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    // Slab test; `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        float near = 0.0f, far = std::numeric_limits<float>::infinity();
        const Vector3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            const float origin = ray.origin[axis], direction = ray.direction[axis];
            // A ray parallel to this pair of faces misses unless it starts between them, and
            // dividing by a zero direction is avoided.
            if (std::fabs(direction) < 1e-12f) {
                if (origin < lo[axis] || origin > hi[axis]) return false;
                continue;
            }
            float t0 = (lo[axis] - origin) / direction, t1 = (hi[axis] - origin) / direction;
            // With a negative direction the high face is met first.
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far) return false;
        }
        distance = near;
        return true;
    }
};

}  // namespace quill::platform
