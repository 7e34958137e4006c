/*
 * Does the exact geometry for oriented boxes and capsules: building them, bounding them, casting
 * rays at them and testing them for overlap. Raycast and Overlaps choose a helper by kind; two
 * boxes are compared by separating axes, while a pair with a capsule searches along its segment
 * for the least squared distance to the other shape. A capsule whose ends coincide acts as a
 * sphere, and the helpers avoid dividing by its zero length. Rays need a unit direction, as the
 * sphere formula relies on it, and a ray that starts inside a shape does not hit it.
 */
#include "platform/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

namespace {
// Compared with squared lengths in most places, but with a plain direction component in
// RaycastBox, so a change shifts the two kinds of test differently.
constexpr float kParallel = 1e-12f;

float Component(const Vector3& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

float SqrDistancePointSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float length2 = Vector3::Dot(ab, ab);
    // A segment of zero length takes t = 0 and so measures to `a`. For p = (5,1,0) and a segment
    // from the origin to (2,0,0), t is 10 / 4 = 2.5, clamped to 1, and the result is 3² + 1² = 10.
    float t = length2 > 0.0f ? Vector3::Dot(p - a, ab) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (a + ab * t - p).sqrMagnitude();
}

float SqrDistancePointBox(const Vector3& p, const PhysicsShape& box) {
    const Vector3 rel = p - box.center;
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // How far the point lies beyond the face on this axis; within the slab it adds nothing, so
        // a point inside the box gets 0. With half extents of 1, local (3,2,0) gives 2² + 1² = 5.
        const float excess =
            std::fabs(Vector3::Dot(rel, box.axes[i])) - Component(box.halfExtents, i);
        if (excess > 0.0f) sum += excess * excess;
    }
    return sum;
}

// The squared distance from a point of the segment to a convex set is convex along the
// segment, so a golden-section search finds its minimum without case analysis per shape pair.
template <class SqrDistance>
float MinOverSegment(const Vector3& a, const Vector3& b, SqrDistance sqrDistance) {
    const Vector3 ab = b - a;
    if (ab.sqrMagnitude() < kParallel) return sqrDistance(a);
    constexpr float golden = 0.618034f;
    float lo = 0.0f, hi = 1.0f;
    float x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    float f1 = sqrDistance(a + ab * x1), f2 = sqrDistance(a + ab * x2);
    // Each round keeps about 0.618 of the interval, so 40 rounds leave under 1e-8 of the segment.
    for (int i = 0; i < 40; ++i) {
        if (f1 <= f2) {
            // The minimum lies in [lo, x2], and the old x1 already sits where the new x2 belongs
            // (0.618 * 0.618 = 0.382), so each round needs just one new sample.
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - golden * (hi - lo);
            f1 = sqrDistance(a + ab * x1);
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + golden * (hi - lo);
            f2 = sqrDistance(a + ab * x2);
        }
    }
    // The search closes in on an end without sampling it, so both ends are tested too; otherwise
    // shapes that just touch there could be missed.
    return std::min({f1, f2, sqrDistance(a), sqrDistance(b)});
}

// Two boxes are apart exactly when some axis separates their projections, and the candidates are
// the 3 + 3 face normals and the 9 cross products of edges.
bool BoxesOverlap(const PhysicsShape& a, const PhysicsShape& b) {
    Vector3 axes[15];
    int count = 0;
    for (int i = 0; i < 3; ++i) axes[count++] = a.axes[i];
    for (int i = 0; i < 3; ++i) axes[count++] = b.axes[i];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) axes[count++] = Vector3::Cross(a.axes[i], b.axes[j]);
    }
    const Vector3 between = b.center - a.center;
    for (const Vector3& axis : axes) {
        // Edges that are parallel give no axis of their own; the face axes cover them.
        if (axis.sqrMagnitude() < 1e-10f) continue;
        float reach = 0.0f;
        for (int i = 0; i < 3; ++i) {
            reach += std::fabs(Vector3::Dot(a.axes[i], axis)) * Component(a.halfExtents, i);
            reach += std::fabs(Vector3::Dot(b.axes[i], axis)) * Component(b.halfExtents, i);
        }
        // The axis need not be unit length, since both sides scale with it. The strict comparison
        // lets touching boxes overlap: half extents of 1 and centres 2 apart give 2 > 2, which is
        // false.
        if (std::fabs(Vector3::Dot(between, axis)) > reach) return false;
    }
    return true;
}

bool RaycastBox(const PhysicsShape& box, const Ray& ray, float& distance, Vector3& normal) {
    const Vector3 rel = ray.origin - box.center;
    float near = -Mathf::Infinity, far = Mathf::Infinity, nearSign = 0.0f;
    int nearAxis = -1;
    // Clips the ray against three slabs: it is inside the box from the last entry to the first
    // exit. From x = -5 towards +x at a box of half extent 1, it enters at 4, leaves at 6, and the
    // normal points to -x.
    for (int i = 0; i < 3; ++i) {
        const float origin = Vector3::Dot(rel, box.axes[i]);
        const float direction = Vector3::Dot(ray.direction, box.axes[i]);
        const float half = Component(box.halfExtents, i);
        if (std::fabs(direction) < kParallel) {
            // A ray parallel to the slab stays inside or outside it for its whole length.
            if (std::fabs(origin) > half) return false;
            continue;
        }
        const float t0 = (-half - origin) / direction, t1 = (half - origin) / direction;
        const float enter = std::min(t0, t1), exit = std::max(t0, t1);
        if (enter > near) {
            near = enter;
            nearAxis = i;
            nearSign = direction > 0.0f ? -1.0f : 1.0f;
        }
        far = std::min(far, exit);
    }
    // A negative `near` means that the ray starts inside the box or that the box lies behind it.
    if (nearAxis < 0 || near < 0.0f || near > far) return false;
    distance = near;
    normal = box.axes[nearAxis] * nearSign;
    return true;
}

// Entry into a sphere that the ray starts outside of.
bool RaycastSphere(const Vector3& center, float radius, const Ray& ray, float& distance) {
    const Vector3 rel = ray.origin - center;
    const float b = Vector3::Dot(rel, ray.direction);
    const float c = rel.sqrMagnitude() - radius * radius;
    // Solves t² + 2bt + c = 0 for the smaller root, the entry. With the centre 5 ahead and radius
    // 1, b = -5, c = 24, the discriminant is 1 and t = 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

bool RaycastCapsule(const PhysicsShape& capsule, const Ray& ray, float& distance, Vector3& normal) {
    const float r = capsule.radius;
    // Must come before the parts are tested: from a start inside one end, the ray could otherwise
    // report entering the sphere at the other end.
    if (SqrDistancePointSegment(ray.origin, capsule.start, capsule.end) < r * r) return false;
    float best = Mathf::Infinity;
    const Vector3 ab = capsule.end - capsule.start;
    const float length = ab.magnitude();
    if (length > 1e-6f) {
        // The side: the infinite cylinder around the axis, kept where it lies between the caps.
        const Vector3 axis = ab / length;
        const Vector3 m = ray.origin - capsule.start;
        const float mAlong = Vector3::Dot(m, axis), dAlong = Vector3::Dot(ray.direction, axis);
        const Vector3 mAcross = m - axis * mAlong, dAcross = ray.direction - axis * dAlong;
        const float a = dAcross.sqrMagnitude(), b = Vector3::Dot(mAcross, dAcross);
        const float c = mAcross.sqrMagnitude() - r * r;
        // A ray along the axis, or one that starts within the infinite cylinder, can enter only
        // through a cap, so the side is skipped.
        if (a > kParallel && c >= 0.0f && b * b - a * c >= 0.0f) {
            const float t = (-b - std::sqrt(b * b - a * c)) / a;
            const float along = mAlong + t * dAlong;
            if (t >= 0.0f && along >= 0.0f && along <= length) {
                best = t;
                normal = (mAcross + dAcross * t).normalized();
            }
        }
    }
    for (const Vector3& cap : {capsule.start, capsule.end}) {
        float t = 0.0f;
        // Where a cap's sphere lies within the body, the ray meets the side first, so keeping the
        // smaller t leaves only the outer surface.
        if (RaycastSphere(cap, r, ray, t) && t < best) {
            best = t;
            normal = (ray.GetPoint(t) - cap).normalized();
        }
    }
    if (best == Mathf::Infinity) return false;
    distance = best;
    return true;
}
}  // namespace

PhysicsShape PhysicsShape::Box(const Vector3& center, const Quaternion& rotation,
                               const Vector3& halfExtents) {
    PhysicsShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    // The box tests need unit axes at right angles to each other, which holds as long as
    // `rotation` is a unit quaternion.
    shape.axes[0] = rotation * Vector3::right;
    shape.axes[1] = rotation * Vector3::up;
    shape.axes[2] = rotation * Vector3::forward;
    shape.halfExtents = halfExtents;
    return shape;
}

PhysicsShape PhysicsShape::Capsule(const Vector3& start, const Vector3& end, float radius) {
    PhysicsShape shape;
    shape.kind = Kind::Capsule;
    shape.center = (start + end) * 0.5f;
    shape.start = start;
    shape.end = end;
    shape.radius = radius;
    return shape;
}

Bounds PhysicsShape::bounds() const {
    Bounds result;
    if (kind == Kind::Capsule) {
        const Vector3 r(radius, radius, radius);
        result.SetMinMax(Vector3::Min(start, end) - r, Vector3::Max(start, end) + r);
        return result;
    }
    result.center = center;
    // Sums how far each half axis reaches along the world axes. A box with half extents of 1
    // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x.
    for (int i = 0; i < 3; ++i) {
        const Vector3 reach = axes[i] * Component(halfExtents, i);
        result.extents += Vector3(std::fabs(reach.x), std::fabs(reach.y), std::fabs(reach.z));
    }
    return result;
}

// `distance` and `normal` are written only on a hit.
bool PhysicsShape::Raycast(const Ray& ray, float& distance, Vector3& normal) const {
    return kind == Kind::Box ? RaycastBox(*this, ray, distance, normal)
                             : RaycastCapsule(*this, ray, distance, normal);
}

bool PhysicsShape::Overlaps(const PhysicsShape& other) const {
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxesOverlap(*this, other);
    // Swapping the two leads to the capsule-against-box branch below, so the call goes one level
    // deep at most.
    if (kind == Kind::Box) return other.Overlaps(*this);
    if (other.kind == Kind::Box) {
        return MinOverSegment(start, end, [&](const Vector3& p) {
                   return SqrDistancePointBox(p, other);
               }) <= radius * radius;
    }
    const float reach = radius + other.radius;
    // The search runs along this segment, and the nearest point on the other is found directly for
    // each sample. Radii 1 and 0.5 overlap up to a squared distance of 2.25, touching included.
    return MinOverSegment(start, end, [&](const Vector3& p) {
               return SqrDistancePointSegment(p, other.start, other.end);
           }) <= reach * reach;
}

}  // namespace quill::platform
