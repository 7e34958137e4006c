/*
 * Checks the overlap test between boxes, spheres and capsules directly on shape values, with no
 * scene, transform or collider involved. Each pair is placed slightly on one side of contact or
 * exactly touching, and is tested in both orders.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsShape.h"

namespace quill::platform {
namespace {

// The last argument holds half extents, so the box has sides of 1.
PhysicsShape UnitBox(const Vector3& at = {}, const Vector3& euler = {}) {
    return PhysicsShape::Box(at, Quaternion::Euler(euler), {0.5f, 0.5f, 0.5f});
}

// The two points are the ends of the axis; the round caps reach further, to x 2 + radius.
PhysicsShape AlongX(float y, float z, float radius) {
    return PhysicsShape::Capsule({-2, y, z}, {2, y, z}, radius);
}

TEST(ShapeOverlap, ExactForEveryPairOfKinds) {
    struct Case {
        const char* what;
        PhysicsShape a, b;
        bool overlap;
    };
    // Touching counts as overlap. The box turned by 45 degrees reaches 0.707 towards the other,
    // whose face is at 0.5, so contact ends at a centre distance of 1.207, between 1.15 and 1.25.
    // For the sphere near the edge the gap is 0.35 * sqrt(2) = 0.495, just under its radius, and
    // at 0.9 it is 0.566.
    const Case cases[] = {
        {"boxes face to face", UnitBox(), UnitBox({1, 0, 0}), true},
        {"boxes a little apart", UnitBox(), UnitBox({1.01f, 0, 0}), false},
        {"turned box reaching in with its corner", UnitBox(), UnitBox({1.15f, 0, 0}, {0, 0, 45}),
         true},
        {"turned box short of it", UnitBox(), UnitBox({1.25f, 0, 0}, {0, 0, 45}), false},
        // Their world boxes overlap; only the turned face axis separates them.
        {"turned box across the corner", UnitBox(), UnitBox({1.1f, 1.1f, 0}, {0, 0, 45}), false},
        {"sphere touching a face", UnitBox(), PhysicsShape::Sphere({1, 0, 0}, 0.5f), true},
        {"sphere near an edge", UnitBox(), PhysicsShape::Sphere({0.85f, 0.85f, 0}, 0.5f), true},
        {"sphere off an edge", UnitBox(), PhysicsShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"spheres touching", PhysicsShape::Sphere({}, 1), PhysicsShape::Sphere({0, 2, 0}, 1), true},
        {"capsules crossing close", AlongX(0, 0, 0.5f),
         PhysicsShape::Capsule({0, -2, 0.9f}, {0, 2, 0.9f}, 0.5f), true},
        {"capsules crossing apart", AlongX(0, 0, 0.5f),
         PhysicsShape::Capsule({0, -2, 1.1f}, {0, 2, 1.1f}, 0.5f), false},
        {"capsule end against a sphere", AlongX(0, 0, 0.5f),
         PhysicsShape::Sphere({2.9f, 0, 0}, 0.5f), true},
        {"capsule above a box", UnitBox(), AlongX(0.9f, 0, 0.3f), false},
        {"capsule grazing a box", UnitBox(), AlongX(0.75f, 0, 0.3f), true},
        {"capsule inside a box", PhysicsShape::Box({}, Quaternion::identity, {5, 5, 5}),
         AlongX(0, 0, 0.3f), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlap) << c.what;
        // The answer must not depend on which shape is asked, even when the two are of different
        // kinds.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlap) << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace quill::platform
