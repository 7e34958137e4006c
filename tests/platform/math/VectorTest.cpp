/*
 * Covers the 2, 3 and 4 component vectors side by side: tolerant equality, length and angle,
 * projection, stepping, interpolation and conversion. The equality test matters for the rest,
 * because vector comparisons elsewhere lean on its tolerance. Inputs are mostly small whole
 * numbers whose results can be checked in the head, with zero vectors added where a division by
 * length would otherwise go wrong.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/math/MathTestSupport.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

using namespace quill::platform;

// Differences up to 0.000005 pass here and 0.00002 fails, so the tolerance lies between the two.
// It is absolute: the same bounds hold around 0, 1 and 5.
TEST(Vector, EqualityAllowsOnlyFloatNoise) {
    EXPECT_EQ(Vector3(1, 0, 0), Vector3(1.000001f, 0, 0));
    EXPECT_NE(Vector3(1, 0, 0), Vector3(1.00002f, 0, 0));
    EXPECT_EQ(Vector2(0, 5), Vector2(0.000005f, 5));
    EXPECT_NE(Vector2(0, 5), Vector2(0, 5.00002f));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.000005f));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.00002f));
}

TEST(Vector, NormalizesOnlyVectorsWithADirection) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
    // A vector this short has no dependable direction and normalizes to zero instead of being
    // blown up to unit length.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0, -2).normalized(), Vector2::down);
    EXPECT_EQ(Vector4(0, 0, 0, 1e-7f).normalized(), Vector4::zero);
    Vector3 v(0, 0, 7);
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward);
}

// Following the cycle right, up, forward gives the next axis; swapping the operands flips the
// sign.
TEST(Vector, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(Vector, MeasuresAngles) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1, 1, 0), Vector3(3, 0, 0)), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::up, Vector3::down), 180.0f);
    // A zero vector has no direction; the angle is defined as 0 and not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Turning right about up is positive; the sign flips with the axis.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);
    // In 2D there is no axis to pass, and counterclockwise, from right to up, is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
}

TEST(Vector, ProjectsAndReflects) {
    Vector3 v(1, 2, 3);
    // The vector projected onto need not be a unit vector: 10 / 25 * 5 = 2. ProjectOnPlane gives
    // what is left over, (1, 0, 3).
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 5, 0)), Vector3(0, 2, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0, 5, 0)), Vector3(1, 0, 3));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
    EXPECT_EQ(Vector4::Project(Vector4(1, 2, 3, 4), Vector4(0, 0, 0, 2)), Vector4(0, 0, 0, 4));
}

TEST(Vector, StepsAndClampsLengths) {
    Vector3 target(10, 0, 0);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 20), target);
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, -3), Vector3(-3, 0, 0));
    // The distance is 0 here, so there is no direction to divide out; the target itself comes
    // back.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1), target);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0, 4), 1), Vector2(0, 1));
    // Length 5 is cut to 2.5, which halves each component. A vector already within the limit comes
    // back unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 6), Vector3(3, 4, 0));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(0, -9), 3), Vector2(0, -3));
}

TEST(Vector, InterpolatesClampedAndUnclamped) {
    Vector3 to(10, -10, 4);
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, to, 0.5f), Vector3(5, -5, 2));
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, to, 1.5f), to);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, to, 1.5f), Vector3(15, -15, 6));
    // A negative t clamps to 0 and gives the start; the unclamped form below extrapolates
    // backwards to 0 - 1 = -1.
    EXPECT_EQ(Vector2::Lerp(Vector2::one, Vector2::zero, -1), Vector2::one);
    EXPECT_EQ(Vector4::LerpUnclamped(Vector4::zero, Vector4::one, -1), -Vector4::one);
}

TEST(Vector, CombinesComponentWise) {
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 0.5f, -1)), Vector3(2, 1, -3));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
    // Between two vectors, * and / work component by component; they are not dot products.
    EXPECT_EQ(Vector2(6, 8) / Vector2(2, 4), Vector2(3, 2));
    EXPECT_EQ(Vector2(6, 8) * Vector2(0.5f, 2), Vector2(3, 16));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3::one, Vector3(1, 3, 5));
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(4, 3, 2, 1)), 20.0f);
}

TEST(Vector, MeasuresAWalkOnTheGround) {
    Vector3 start(1, 1.6f, 2);
    // The offsets 0.6 and 0.8 form a unit direction, so the walk is 3.6 long. Height is the same
    // at both ends and adds nothing.
    Vector3 stop = start + Vector3(3.6f * 0.6f, 0, 3.6f * 0.8f);
    float distance = Vector3::Distance(start, stop);
    EXPECT_FLOAT_EQ(distance, 3.6f);
    EXPECT_FLOAT_EQ(distance / 1.2f, 3.0f);
    // The cast drops the fraction, so 3.6 counts as 3 and is not rounded up to 4.
    EXPECT_EQ(static_cast<int>(distance), 3);
}

// Going up fills the missing components with 0 unless a value is given; going down drops the extra
// ones.
TEST(Vector, ConvertsBetweenDimensions) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 5), Vector3(1, 2, 5));
    EXPECT_EQ(static_cast<Vector2>(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector4(Vector2(1, 2)), Vector4(1, 2, 0, 0));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

TEST(Vector, IndexesComponentsAndRejectsOthers) {
    Vector3 v(1, 2, 3);
    // Indexing yields a reference, so this write must show up in v.z.
    v[2] = 9;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(Vector4(1, 2, 3, 4)[3], 4.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // Negative indices are refused as well as those past the end.
    EXPECT_THROW(v[-1], std::out_of_range);
    EXPECT_THROW(Vector2()[2], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);
}
