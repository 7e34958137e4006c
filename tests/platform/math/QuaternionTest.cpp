/*
 * Pins down the conventions of the quaternion type: the order in which Euler angles apply, the
 * range they read back in, and what degenerate input gives. Expected results come from turning
 * known axes, from composing simpler rotations, or from angles worked out by hand. Two kinds of
 * comparison are used: plain equality tells q from -q, while SameRotation accepts both, since they
 * turn vectors alike. Later tests replay typical uses such as cranks, digit cylinders and levers
 * on top of those conventions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/MathTestSupport.h"
#include "platform/math/Quaternion.h"

using namespace quill::platform;
using test::SameAngles;
using test::SameRotation;

// Single-axis rows fix the sign of each turn; the two-axis rows fix the order. For {90, 0, 90}, Z
// takes right to up and X then takes up to forward. With X first, right would stay put and end as
// up.
TEST(Quaternion, EulerTurnsZThenXThenY) {
    struct Case {
        Vector3 euler, input, output;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},
        {{0, -90, 0}, Vector3::forward, Vector3::left},
        {{0, 180, 0}, Vector3::forward, Vector3::back},
        {{90, 0, 0}, Vector3::forward, Vector3::down},  // a positive pitch lowers the nose
        {{-90, 0, 0}, Vector3::forward, Vector3::up},
        {{0, 0, 90}, Vector3::right, Vector3::up},
        {{90, 90, 0}, Vector3::forward, Vector3::down},   // X before Y
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // Z before X
        {{0, 90, 90}, Vector3::right, Vector3::up},       // Z before Y
    };
    for (const auto& [euler, input, output] : cases) {
        EXPECT_EQ(Quaternion::Euler(euler) * input, output)
            << testing::PrintToString(euler) << " * " << testing::PrintToString(input);
    }
    // The right-hand factor applies first, so this product turns about Z, then X, then Y.
    // SameRotation is used because angles beyond half a turn may come out with the opposite sign.
    for (Vector3 euler : {Vector3(30, 45, 60), Vector3(-120, 10, 250), Vector3(5, -300, -45)}) {
        EXPECT_TRUE(SameRotation(Quaternion::Euler(euler),
                                 Quaternion::AngleAxis(euler.y, Vector3::up) *
                                     Quaternion::AngleAxis(euler.x, Vector3::right) *
                                     Quaternion::AngleAxis(euler.z, Vector3::forward)));
    }
}

// Angles outside the range wrap: -10 reads as 350 and 370 as 10. At a vertical pitch only one
// combination of yaw and roll survives, and the reading puts it all in yaw: 30 - 20 = 10 facing
// down, 30 + 20 = 50 facing up.
TEST(Quaternion, ReadsEulerAnglesBackInZeroTo360) {
    const std::pair<Vector3, Vector3> cases[] = {
        {{30, 45, 60}, {30, 45, 60}},       {{-10, 370, 0}, {350, 10, 0}},
        {{0, -90, 0}, {0, 270, 0}},         {{0, 0, -36}, {0, 0, 324}},
        {{-45, -45, -45}, {315, 315, 315}}, {{0, 720, 0}, {0, 0, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // pitched straight down: yaw and roll are one turn
        {{-90, 30, 20}, {270, 50, 0}},  // straight up
    };
    for (const auto& [euler, expected] : cases) {
        Vector3 read = Quaternion::Euler(euler).eulerAngles();
        EXPECT_TRUE(SameAngles(read, expected)) << testing::PrintToString(euler);
        // The upper bound is exclusive, so a full turn has to read as 0 and not as 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(read[i], 0.0f);
            EXPECT_LT(read[i], 360.0f);
        }
    }
}

// Pitch stays within 85 degrees of level because past 90 a second triple (180 - x, y + 180, z +
// 180) describes the same rotation, and the reading could not be expected to return the input.
TEST(Quaternion, EulerAnglesRoundTripAwayFromTheVertical) {
    for (float x : {-85.0f, -45.0f, 0.0f, 30.0f, 85.0f}) {
        for (float y : {-170.0f, 0.0f, 45.0f, 200.0f, 359.5f}) {
            for (float z : {-90.0f, 0.0f, 60.0f, 300.0f}) {
                Vector3 read = Quaternion::Euler(x, y, z).eulerAngles();
                // The inputs include negative angles while readings start at 0, so SameAngles has
                // to treat angles a full turn apart as equal.
                EXPECT_TRUE(SameAngles(read, {x, y, z})) << x << ", " << y << ", " << z;
            }
        }
    }
}

// Near a pitch of 90, yaw and roll blend into one turn and cannot be told apart reliably. So the
// angles themselves are not compared, only the rotation they rebuild. The values just off 90 probe
// the changeover between the two ways of reading.
TEST(Quaternion, EulerAnglesRebuildTheRotationAtAndNearTheVertical) {
    for (float x : {90.0f, -90.0f, 270.0f, 89.9999f, -89.9999f, 90.0001f, 89.99f}) {
        for (float y : {-170.0f, 0.0f, 45.0f, 200.0f}) {
            for (float z : {-90.0f, 0.0f, 60.0f, 300.0f}) {
                Quaternion q = Quaternion::Euler(x, y, z);
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q))
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(Quaternion, ConvertsToAndFromAngleAxis) {
    Vector3 axis(1, 2, 3);
    Quaternion q = Quaternion::AngleAxis(70, axis);
    // A rotation leaves its own axis where it is, and the axis passed in need not have unit
    // length.
    EXPECT_EQ(q * axis, axis);
    float angle = 0;
    Vector3 readAxis;
    q.ToAngleAxis(angle, readAxis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_EQ(readAxis, axis.normalized());

    // No turn has no axis of its own, so right is reported by convention. Both outputs still hold
    // the values of the previous call, which shows that they are written in this case too.
    Quaternion::identity.ToAngleAxis(angle, readAxis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(readAxis, Vector3::right);
    // An axis without a direction gives no rotation, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, LooksAlongADirectionWithoutRoll) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // The list includes straight up and straight down, where the default up vector is parallel to
    // the view and cannot settle the roll by itself.
    for (Vector3 direction : {Vector3(1, 2, 3), Vector3(-4, -1, 0.5f), Vector3(0, -1, -1),
                              Vector3::back, Vector3::up, Vector3(0, -3, 0)}) {
        Quaternion q = Quaternion::LookRotation(direction);
        EXPECT_EQ(q * Vector3::forward, direction.normalized())
            << testing::PrintToString(direction);
        // No roll means that the local right axis stays horizontal, so its dot product with world
        // up is 0.
        EXPECT_NEAR(Vector3::Dot(q * Vector3::right, Vector3::up), 0.0f, 1e-6f)
            << testing::PrintToString(direction);
    }
    // With an explicit up vector the view may roll: local up follows the vector given.
    Quaternion tilted = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    EXPECT_EQ(tilted * Vector3::up, Vector3::right);
    // An up along the view still leaves the view looking where it was asked to.
    Vector3 diagonal(1, 1, 0);
    EXPECT_EQ(Quaternion::LookRotation(diagonal, diagonal * 2) * Vector3::forward,
              diagonal.normalized());
}

TEST(Quaternion, LookingAtATargetGivesPitchAndYaw) {
    // 40 degrees above straight ahead: a negative pitch, read back as 320.
    Vector3 above(0, std::sin(40 * Mathf::Deg2Rad), std::cos(40 * Mathf::Deg2Rad));
    Vector3 read = Quaternion::LookRotation(above).eulerAngles();
    EXPECT_TRUE(SameAngles(read, {320, 0, 0}));
    // DeltaAngle turns the reading of 320 back into the signed pitch, the shorter way from 0.
    EXPECT_NEAR(Mathf::DeltaAngle(0, read.x), -40.0f, 1e-3f);

    Vector3 upAndLeft = Quaternion::Euler(-30, -45, 0) * Vector3::forward;
    // The factor 5 shows that only the direction counts, not the distance to the target.
    read = Quaternion::LookRotation(upAndLeft * 5).eulerAngles();
    EXPECT_TRUE(SameAngles(read, {330, 315, 0}));
    EXPECT_NEAR(Mathf::DeltaAngle(0, read.y), -45.0f, 1e-3f);
}

// Roll is 0, so yaw * pitch is just the Z, X, Y order with its first step left out. A head
// parented to a body therefore matches a single Euler call.
TEST(Quaternion, HeadPitchUnderBodyYawIsTheCombinedEulerRotation) {
    for (auto [pitch, yaw] : {std::pair{-60.0f, 60.0f}, {30.0f, -60.0f}, {-40.0f, 40.0f}}) {
        Quaternion body = Quaternion::Euler(0, yaw, 0);
        Quaternion head = Quaternion::Euler(pitch, 0, 0);
        EXPECT_TRUE(SameRotation(body * head, Quaternion::Euler(pitch, yaw, 0)));
        EXPECT_TRUE(SameAngles((body * head).eulerAngles(), {pitch, yaw, 0}));
    }
}

TEST(Quaternion, TurnsOneDirectionOntoAnother) {
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::forward, Vector3::right),
              Quaternion::Euler(0, 90, 0));
    // Opposite directions are the hard cases: any perpendicular axis would do and the cross
    // product of the two is zero. Parallel directions such as {2, 2, 0} and {1, 1, 0} need no
    // turn. Lengths differ on purpose.
    const std::pair<Vector3, Vector3> cases[] = {
        {{1, 0, 0}, {0, 0, 3}},   {{1, 2, 3}, {-2, 0.5f, 1}}, {{0, 0, 1}, {0, 0, -1}},
        {{0, 1, 0}, {0, -2, 0}},  {{1, 0, 0}, {-1, 0, 0}},    {{2, 2, 0}, {1, 1, 0}},
        {{1, 1, 1}, {-1, -1, -1}}};
    for (const auto& [from, to] : cases) {
        Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_EQ(q * from.normalized(), to.normalized())
            << testing::PrintToString(from) << " -> " << testing::PrintToString(to);
    }
}

TEST(Quaternion, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 v(1, -2, 5);
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
    EXPECT_EQ(Quaternion::Inverse(q) * (q * v), v);
    // Composition applies the right-hand rotation first.
    Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
    // Pitching first sends forward to down, which the yaw leaves alone. In the other order the
    // result would be right.
    EXPECT_EQ((yaw * pitch) * Vector3::forward, yaw * (pitch * Vector3::forward));
}

TEST(Quaternion, MeasuresTheTurnBetweenRotations) {
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 324), Quaternion::identity), 36.0f,
                1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // Negating all four components gives the same rotation. The angle must be exactly 0, so
    // rounding in the dot product may not show up as a small turn.
    EXPECT_EQ(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f);
}

// Quaternions hold half angles: 360 degrees gives w = cos 180 = -1, the negative of identity,
// while 720 gives w = 1 again. Equality therefore fails for one full turn and holds for two.
TEST(Quaternion, EqualityComparesTheDotProductSign) {
    Quaternion fullTurn = Quaternion::Euler(0, 0, 360);
    EXPECT_TRUE(SameRotation(fullTurn, Quaternion::identity));
    EXPECT_FALSE(fullTurn == Quaternion::identity);
    EXPECT_TRUE(Quaternion::Euler(0, 0, 720) == Quaternion::identity);
    // Equality allows for rounding: for 0.05 degrees the dot product falls short of 1 by about
    // 1e-7, which passes. For 0.5 degrees it falls short by about 1e-5, which does not.
    EXPECT_TRUE(Quaternion::Euler(0, 90, 0) == Quaternion::Euler(0, 90.05f, 0));
    EXPECT_FALSE(Quaternion::Euler(0, 90, 0) == Quaternion::Euler(0, 90.5f, 0));
}

TEST(Quaternion, InterpolatesTheShortWayRound) {
    Quaternion from = Quaternion::identity, to = Quaternion::Euler(0, 90, 0);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) {
        EXPECT_EQ(Quaternion::Slerp(from, to, t), Quaternion::Euler(0, 90 * t, 0)) << t;
    }
    // Slerp clamps t to 0..1 and stops at the target; the unclamped form carries on to 90 * 1.5 =
    // 135.
    EXPECT_EQ(Quaternion::Slerp(from, to, 1.5f), to);
    EXPECT_EQ(Quaternion::SlerpUnclamped(from, to, 1.5f), Quaternion::Euler(0, 135, 0));
    EXPECT_EQ(Quaternion::Lerp(from, to, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Lerp(from, to, -2), from);
    Quaternion halfway = Quaternion::LerpUnclamped(from, to, 0.3f);
    // Blending components shortens the quaternion between the ends, so the result has to be scaled
    // back to unit length.
    EXPECT_FLOAT_EQ(Quaternion::Dot(halfway, halfway), 1.0f);

    // 324 to 360 goes on through 36 degrees, not back through 324, whatever sign each end has.
    Quaternion last = Quaternion::Euler(0, 0, 324);
    // Euler 324 has w = cos 162, about -0.95. Its dot product is positive with Euler 360 (w = -1)
    // but negative with identity (w = 1), so one end must be negated there to take the short way.
    // Halfway is 324 + 18 = 342.
    for (Quaternion wrapped : {Quaternion::Euler(0, 0, 360), Quaternion::identity}) {
        EXPECT_TRUE(
            SameRotation(Quaternion::Slerp(last, wrapped, 0.5f), Quaternion::Euler(0, 0, 342)));
        EXPECT_TRUE(
            SameRotation(Quaternion::Lerp(last, wrapped, 0.5f), Quaternion::Euler(0, 0, 342)));
    }
}

TEST(Quaternion, RotatesTowardsInBoundedSteps) {
    Quaternion target = Quaternion::Euler(0, 90, 0);
    Quaternion q = Quaternion::identity;
    for (int step = 1; step <= 9; ++step) {
        q = Quaternion::RotateTowards(q, target, 10);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 10.0f * step, 0))) << step;
    }
    // Nine steps of 10 make up the 90 degrees. A further step stays on the target, and a step
    // longer than the gap does not overshoot it.
    EXPECT_EQ(q, target);
    EXPECT_EQ(Quaternion::RotateTowards(q, target, 10), target);
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, target, 1000), target);

    // A crank turning at most 360 degrees a second, one 60th of a second per frame, across 0.
    Quaternion crank = Quaternion::AngleAxis(350, Vector3::right);
    Quaternion pointer = Quaternion::AngleAxis(10, Vector3::right);
    // The gap across 0 is 20 degrees and the step is 6, giving 350 + 6 = 356. The long way round
    // would give 344.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(crank, pointer, 360.0f / 60.0f),
                             Quaternion::AngleAxis(356, Vector3::right)));
}

TEST(Quaternion, StepsDigitCylindersWithoutDrift) {
    const int rotations = 10;
    const int step = 360 / rotations;
    for (int value = 0; value < rotations; ++value) {
        // Each angle is computed afresh from the digit, not added to the previous rotation, so
        // errors cannot pile up.
        Vector3 read = Quaternion::Euler(0, 0, static_cast<float>(step * value)).eulerAngles();
        EXPECT_NEAR(read.z, static_cast<float>(step * value), 1e-3f) << value;
    }
    // From 9 the next turn ends on 0, a 36 degree turn forwards.
    Quaternion nine = Quaternion::Euler(0, 0, 324);
    // 324 + 36 is 360, which has the opposite sign to 0, hence SameRotation and not equality.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 0, 324 + step), Quaternion::Euler(0, 0, 0)));
    EXPECT_NEAR(Quaternion::Angle(nine, Quaternion::identity), 36.0f, 1e-3f);
}

TEST(Quaternion, ReadsLeverYawsBackAsPositiveAngles) {
    const float expected[] = {120, 90, 60, 30, 0, 330, 300, 270};
    for (int value = 0; value < 8; ++value) {
        // Values from 5 on give negative yaws: 5 gives 120 - 150 = -30, which reads back as 330.
        float yaw = -30.0f * static_cast<float>(value) + 120.0f;
        EXPECT_NEAR(Quaternion::Euler(0, yaw, 0).eulerAngles().y, expected[value], 1e-3f) << value;
    }
}

TEST(Quaternion, QuarterTurnsAboutLocalZComeBackAround) {
    Quaternion box = Quaternion::Euler(0, 30, 0);
    Quaternion start = box;
    // Multiplying on the right turns about the box's own Z axis, so its right side moves to where
    // its top was.
    box = box * Quaternion::AngleAxis(90, Vector3::forward);
    EXPECT_EQ(box * Vector3::right, start * Vector3::up);
    for (int turn = 0; turn < 3; ++turn) box = box * Quaternion::AngleAxis(90, Vector3::forward);
    // Four quarter turns make a full one, which may flip the sign of the quaternion but not the
    // rotation.
    EXPECT_TRUE(SameRotation(box, start));
}

TEST(Quaternion, NormalizesDegenerateInputToIdentity) {
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 2}), Quaternion::identity);
    // Length is about 4.24, so both components become about 0.707, the half-angle sine and cosine
    // of a 90 degree yaw.
    Quaternion q(0, 3, 0, 3);
    q.Normalize();
    EXPECT_EQ(q, Quaternion::Euler(0, 90, 0));
    EXPECT_THROW(q[4], std::out_of_range);
}
