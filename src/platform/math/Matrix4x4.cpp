/*
 * Implements the matrix operations by converting to glm, computing there and converting back; both
 * sides store columns first, so no transposition is needed. Element access by index or by row and
 * column ends in one table of member pointers. The factory functions build on each other: LookAt
 * uses TRS, which multiplies the three elementary transforms.
 */
#include "platform/math/Matrix4x4.h"

#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/GlmBridge.h"

namespace quill::platform {

namespace {

// Maps a storage index to its named member, so indexing does not rely on treating separate members
// as an array. Row 1, column 3 is 3 * 4 + 1 = 13, which is m13. The order must match column * 4 +
// row.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// glm takes its sixteen scalars column by column, as they are stored here.
glm::mat4 ToGlm(const Matrix4x4& m) {
    return {m.m00, m.m10, m.m20, m.m30, m.m01, m.m11, m.m21, m.m31,
            m.m02, m.m12, m.m22, m.m32, m.m03, m.m13, m.m23, m.m33};
}

Matrix4x4 FromGlm(const glm::mat4& m) {
    return {detail::FromGlm(m[0]), detail::FromGlm(m[1]), detail::FromGlm(m[2]),
            detail::FromGlm(m[3])};
}

// Needed besides the check in operator[], which sees only the combined index: row 4 of column 0
// would become index 4 and quietly read m01.
void CheckIndex(int index) {
    if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 row or column out of range");
}

}  // namespace

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Matrix4x4 index out of range");
    return this->*kElements[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    CheckIndex(index);
    const Matrix4x4& m = *this;
    return {m(0, index), m(1, index), m(2, index), m(3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
    CheckIndex(index);
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
    CheckIndex(index);
    for (int row = 0; row < 4; ++row) (*this)(row, index) = column[row];
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
    // Checked before the loop so that a bad index changes nothing; row 4 would otherwise overwrite
    // m01, m02 and m03 before index 16 threw.
    CheckIndex(index);
    for (int column = 0; column < 4; ++column) (*this)(index, column) = row[column];
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::mat4 m = ToGlm(*this);
    // glm::inverse divides by the determinant, so an exact zero is caught first. A nearly singular
    // matrix still goes through and yields very large elements.
    if (glm::determinant(m) == 0.0f) return zero;
    return FromGlm(glm::inverse(m));
}

Matrix4x4 Matrix4x4::transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    return FromGlm(ToGlm(*this) * ToGlm(b));
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return detail::FromGlm(ToGlm(*this) * detail::ToGlm(v));
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& point) const {
    Vector4 clip = *this * Vector4(point, 1.0f);
    // For an affine matrix w is 1 and the divide changes nothing; for a projection it performs the
    // perspective divide.
    return Vector3(clip) / clip.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& point) const {
    return MultiplyVector(point) + Vector3(m03, m13, m23);
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    // The rightmost factor acts first: with scale 2, no rotation and position (5, 0, 0), the point
    // (1, 0, 0) goes to 2 and then to 7 on X.
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
    return FromGlm(glm::translate(glm::mat4(1.0f), detail::ToGlm(position)));
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& rotation) {
    // The conversion to a matrix assumes a unit quaternion; any other length would distort the
    // result. A zero quaternion becomes identity.
    return FromGlm(glm::mat4_cast(detail::ToGlm(Quaternion::Normalize(rotation))));
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
    return FromGlm(glm::scale(glm::mat4(1.0f), detail::ToGlm(scale)));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // When from equals to there is no direction, LookRotation gives identity, and the result is a
    // plain translation.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    // glm wants radians. Naming the LH_NO variant pins handedness and depth range whatever glm's
    // configuration macros select.
    return FromGlm(glm::perspectiveLH_NO(fov * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    // Depth is mapped linearly: with zNear 1 and zFar 3, a z of 2 lands on 0.
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int column = 0; column < 4; ++column) {
        // Equality is left to Vector4, so any tolerance it has applies to each column separately.
        if (!(GetColumn(column) == o.GetColumn(column))) return false;
    }
    return true;
}

}  // namespace quill::platform
