/*
 * Checks 4x4 transform matrices by pushing points, directions and raw columns through them and
 * comparing with vector arithmetic done by hand. The affine tests share one position, rotation and
 * uneven scale, so a mix-up of order or axis shows in the numbers. The later tests cover the
 * projection and look-at builders, whose results are judged by where known points land. No state
 * passes between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/MathTestSupport.h"
#include "platform/math/Matrix4x4.h"

using namespace quill::platform;

namespace {

const Vector3 kPosition(4, -2, 7);
const Quaternion kRotation = Quaternion::Euler(30, 45, 60);
const Vector3 kScale(2, 3, 0.5f);

}  // namespace

TEST(Matrix4x4, TRSScalesThenRotatesThenTranslates) {
    Matrix4x4 m = Matrix4x4::TRS(kPosition, kRotation, kScale);
    for (Vector3 point : {Vector3::zero, Vector3(1, 2, 3), Vector3(-5, 0.5f, 8)}) {
        // The expected value is built without a matrix: scale first, then rotate, then add the
        // position. The zero point leaves only the translation.
        Vector3 expected = kRotation * Vector3::Scale(kScale, point) + kPosition;
        EXPECT_EQ(m.MultiplyPoint(point), expected) << testing::PrintToString(point);
        EXPECT_EQ(m.MultiplyPoint3x4(point), expected) << testing::PrintToString(point);
        // A direction ignores the translation column, so the result is the transformed point less
        // kPosition.
        EXPECT_EQ(m.MultiplyVector(point), expected - kPosition) << testing::PrintToString(point);
    }
    EXPECT_EQ(m.GetColumn(3), Vector4(kPosition, 1));
    EXPECT_EQ(m(1, 3), kPosition.y);
    // Flat indexing runs down the columns: row 1 of column 3 is 3 * 4 + 1 = 13, the same element
    // as m(1, 3) and m13.
    EXPECT_EQ(m[13], kPosition.y);
    EXPECT_EQ(m.m13, kPosition.y);
}

TEST(Matrix4x4, InverseRoundTripsPoints) {
    Matrix4x4 m = Matrix4x4::TRS(kPosition, kRotation, kScale);
    Matrix4x4 inverse = m.inverse();
    for (Vector3 point : {Vector3::zero, Vector3(1, 2, 3), Vector3(-5, 0.5f, 8)}) {
        EXPECT_EQ(inverse.MultiplyPoint(m.MultiplyPoint(point)), point);
    }
    EXPECT_EQ(m * inverse, Matrix4x4::identity);
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(m.determinant(), kScale.x * kScale.y * kScale.z, 1e-4f);
    // A scale of 0 on Y flattens space and cannot be undone; the inverse is then the zero matrix,
    // not an exception or NaN.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero);
}

TEST(Matrix4x4, ComposesRightToLeft) {
    Matrix4x4 composed =
        Matrix4x4::Translate(kPosition) * Matrix4x4::Rotate(kRotation) * Matrix4x4::Scale(kScale);
    EXPECT_EQ(composed, Matrix4x4::TRS(kPosition, kRotation, kScale));
    Vector4 v(1, 2, 3, 1);
    EXPECT_EQ(composed * v, Vector4(composed.MultiplyPoint(Vector3(v)), 1));
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    Matrix4x4 m = Matrix4x4::TRS(kPosition, kRotation, kScale);
    Matrix4x4 t = m.transpose();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.GetColumn(i), m.GetRow(i)) << i;
    Matrix4x4 edited;
    edited.SetRow(2, Vector4(1, 2, 3, 4));
    // Only row 2 was set on a default matrix, so column 3 holds its last value, 4, among zeros.
    EXPECT_EQ(edited.GetColumn(3), Vector4(0, 0, 4, 0));
    edited.SetColumn(0, Vector4(5, 6, 7, 8));
    // The column write replaces the 1 that SetRow had left at row 2.
    EXPECT_EQ(edited(2, 0), 7.0f);
    EXPECT_THROW(edited.GetRow(4), std::out_of_range);
    EXPECT_THROW(edited[16], std::out_of_range);
}

TEST(Matrix4x4, PerspectiveLooksDownPositiveZIntoMinusOneToOneDepth) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.3f, zFar = 1000;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    const float halfHeight = std::tan(fov / 2 * Mathf::Deg2Rad);
    for (float depth : {zNear, 5.0f, zFar}) {
        // The top right corner of the view at this depth. At depth 5 the half height is tan(30
        // degrees) * 5, about 2.89, and must come out as 1 after the divide by w.
        Vector3 topRight(aspect * halfHeight * depth, halfHeight * depth, depth);
        Vector3 clip = p.MultiplyPoint(topRight);
        EXPECT_NEAR(clip.x, 1.0f, 1e-4f) << depth;
        EXPECT_NEAR(clip.y, 1.0f, 1e-4f) << depth;
    }
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zNear)).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, zFar)).z, 1.0f, 1e-4f);
    // Before the divide, w carries the distance along positive Z.
    EXPECT_NEAR((p * Vector4(0, 0, 5, 1)).w, 5.0f, 1e-5f);
    EXPECT_LT(p.MultiplyPoint(Vector3(-1, -1, 5)).x, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.5f, 10);
    EXPECT_EQ(o.MultiplyPoint(Vector3(2, 1, 10)), Vector3(1, 1, 1));
    EXPECT_EQ(o.MultiplyPoint(Vector3(-2, -1, 0.5f)), Vector3(-1, -1, -1));
    // Depth is linear here: 5.25 is halfway between 0.5 and 10, so it lands on 0.
    EXPECT_EQ(o.MultiplyPoint(Vector3(0, 0, 5.25f)), Vector3(0, 0, 0));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingItsTarget) {
    Vector3 from(1, 2, 3), to(4, 2, -1);
    Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    EXPECT_EQ(m.MultiplyPoint(Vector3::zero), from);
    // The offset (3, 0, -4) has length 5, so forward must turn to (0.6, 0, -0.8).
    EXPECT_EQ(m.MultiplyVector(Vector3::forward), (to - from).normalized());
}
