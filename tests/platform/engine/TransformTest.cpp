/*
 * Checks turning a transform about a point in world space, where the position swings round the
 * point and the rotation turns by the same angle. One test runs a table of single turns on
 * unparented objects, the other repeats turns under a moved, tilted and scaled parent. Positions
 * are compared by distance and rotations by their effect on the axes.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/math/MathTestSupport.h"

namespace quill::platform::testing {
namespace {

using TransformTest = EngineTest;

bool Near(const Vector3& a, const Vector3& b) {
    return Vector3::Distance(a, b) < 1e-4f;
}

// A point off the object swings the object round it; its own position leaves it in place.
TEST_F(TransformTest, RotateAroundSwingsThePositionRoundThePointAndTurnsTheRotation) {
    struct Case {
        const char* what;
        Vector3 start, point, axis;
        float angle;
        Vector3 position, euler;
    };
    // In the first row the offset from the point, (-1, 0, 0), turns to (0, 0, 1); adding the point
    // back gives (1, 0, 1).
    const Case cases[] = {
        {"a quarter about up through a point beside it",
         {0, 0, 0},
         {1, 0, 0},
         {0, 1, 0},
         90,
         {1, 0, 1},
         {0, 90, 0}},
        {"backwards", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -90, {1, 0, -1}, {0, -90, 0}},
        {"through its own position: spins in place",
         {2, 1, 3},
         {2, 1, 3},
         {0, 1, 0},
         45,
         {2, 1, 3},
         {0, 45, 0}},
        {"a long axis is a unit axis", {0, 0, 0}, {1, 0, 0}, {0, 5, 0}, 90, {1, 0, 1}, {0, 90, 0}},
        {"about world X through a point above",
         {0, 0, 0},
         {0, 1, 0},
         {1, 0, 0},
         180,
         {0, 2, 0},
         {180, 0, 0}},
        {"a zero axis does nothing", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, 90, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A new object for each row, so the expected angles are those of one turn alone.
        Transform* motor = scene->CreateGameObject("Motor")->transform();
        motor->SetPosition(c.start);
        motor->RotateAround(c.point, c.axis, c.angle);
        EXPECT_TRUE(Near(motor->position(), c.position))
            << c.what << ": " << ::testing::PrintToString(motor->position());
        // Rotations are compared, not angles read back, because one turn has several Euler forms:
        // (180, 0, 0) equals (0, 180, 180).
        EXPECT_TRUE(test::SameRotation(motor->rotation(), Quaternion::Euler(c.euler))) << c.what;
    }
}

// The axis and point are in world space whatever the parent's pose; turns add up.
TEST_F(TransformTest, RotateAroundWorksInWorldSpaceUnderATurnedParentAndAddsUp) {
    Transform* deck = scene->CreateGameObject("Deck")->transform();
    deck->SetPosition({5, 0, 0});
    deck->SetEulerAngles({0, 0, 90});
    deck->SetLocalScale({2, 2, 2});
    Transform* reel = scene->CreateGameObject("Reel", deck)->transform();
    reel->SetLocalPosition({0, 1, 0});
    // Scale 2 and the quarter turn about Z take local (0, 1, 0) to (-2, 0, 0), so this is (3, 0,
    // 0).
    const Vector3 at = reel->position();
    for (int i = 0; i < 8; ++i) reel->RotateAround(at, Vector3::up, 45);
    EXPECT_TRUE(Near(reel->position(), at));
    EXPECT_TRUE(test::SameRotation(reel->rotation(), deck->rotation())) << "a full turn";
    reel->RotateAround(at + Vector3(1, 0, 0), Vector3::up, 90);
    EXPECT_TRUE(Near(reel->position(), at + Vector3(1, 0, 1)));
    // A world-space turn multiplies on the left; before it the reel had the deck's rotation.
    EXPECT_TRUE(
        test::SameRotation(reel->rotation(), Quaternion::Euler(0, 90, 0) * deck->rotation()));
}

}  // namespace
}  // namespace quill::platform::testing
