#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/GlmBridge.h"

namespace quill::platform {

namespace {

// Below this cosine of the pitch, yaw and roll turn about one axis and only their combined turn
// is defined. Float noise leaves the cosine of an exact ±90 pitch under 5e-7; reading the pair
// as yaw alone up to here costs at most 2e-6 radians of rotation.
constexpr double kGimbalCosine = 1e-6;

float WrapDegrees(double degrees) {
    float wrapped = Mathf::Repeat(static_cast<float>(degrees), 360.0f);
    // A tiny negative angle rounds up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::quat yaw = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat pitch = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat roll = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return detail::FromGlm(yaw * pitch * roll);
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = Normalize(*this);
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m01 = 2.0 * (qx * qy - qw * qz);
    double m02 = 2.0 * (qx * qz + qw * qy), m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz), m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy), m21 = 2.0 * (qy * qz + qw * qx);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // In Ry * Rx * Rz, row 1 is (cos p sin r, cos p cos r, -sin p) and column 2 is
    // (sin y cos p, -sin p, cos y cos p).
    double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    double pitch = std::atan2(-m12, cosPitch);
    double yaw, roll;
    if (cosPitch < kGimbalCosine) {
        // With roll 0, column 0 is (cos y, 0, -sin y) whatever the pitch.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    } else {
        yaw = std::atan2(m02, m22);
        // Roll from what is left once the yaw is undone: row 0 of Rx * Rz is (cos r, -sin r, 0).
        // Unlike atan2(m10, m11) this stays consistent with the yaw near ±90 pitch, where both
        // are ill-conditioned on their own.
        double cosYaw = std::cos(yaw), sinYaw = std::sin(yaw);
        roll = std::atan2(sinYaw * m21 - cosYaw * m01, cosYaw * m00 - sinYaw * m20);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees),
            WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    return detail::FromGlm(glm::angleAxis(angle * Mathf::Deg2Rad, detail::ToGlm(unit)));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    float halfAngle = std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
    angle = 2.0f * halfAngle * Mathf::Rad2Deg;
    float sine = std::sin(halfAngle);
    if (sine < 1e-6f) {
        axis = Vector3::right;
        return;
    }
    axis = Vector3(q.x, q.y, q.z) / sine;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 z = forward.normalized();
    if (z == Vector3::zero) return identity;
    Vector3 x = Vector3::Cross(upwards, z).normalized();
    if (x == Vector3::zero) return FromToRotation(Vector3::forward, z);
    Vector3 y = Vector3::Cross(z, x);
    glm::mat3 basis(detail::ToGlm(x), detail::ToGlm(y), detail::ToGlm(z));
    return Normalize(detail::FromGlm(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    float cosine = Vector3::Dot(a, b);
    // Opposite directions: the cross product below has no direction left.
    if (cosine < -1.0f + kEpsilon) {
        // Half a turn about any axis square to from.
        Vector3 axis = Vector3::Cross(a, Vector3::right);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up);
        return AngleAxis(180.0f, axis);
    }
    // Half-way between identity and the double turn (axis * sin, cos) gives the single turn.
    Vector3 axis = Vector3::Cross(a, b);
    return Normalize({axis.x, axis.y, axis.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    return detail::FromGlm(glm::inverse(detail::ToGlm(q)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - kEpsilon) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float length = std::sqrt(Dot(q, q));
    if (length < Mathf::Epsilon * 8.0f || !std::isfinite(length)) return identity;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    float u = t * sign;
    return Normalize({a.x * s + b.x * u, a.y * s + b.y * u, a.z * s + b.z * u, a.w * s + b.w * u});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion from = Normalize(a);
    Quaternion to = Normalize(b);
    float cosine = Dot(from, to);
    if (cosine < 0.0f) {
        cosine = -cosine;
        to = {-to.x, -to.y, -to.z, -to.w};
    }
    // Nearly the same rotation: the sine below would vanish, and the chord is the arc.
    if (cosine > 1.0f - kEpsilon) return LerpUnclamped(from, to, t);
    float theta = std::acos(cosine);
    float sine = std::sin(theta);
    float s = std::sin((1.0f - t) * theta) / sine;
    float u = std::sin(t * theta) / sine;
    return Normalize({from.x * s + to.x * u, from.y * s + to.y * u, from.z * s + to.z * u,
                      from.w * s + to.w * u});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::operator*(const Quaternion& b) const {
    return detail::FromGlm(detail::ToGlm(*this) * detail::ToGlm(b));
}

Vector3 Quaternion::operator*(const Vector3& point) const {
    return detail::FromGlm(detail::ToGlm(*this) * detail::ToGlm(point));
}

}  // namespace quill::platform
