// A rotation in the engine's conventions: degrees, left-handed, Euler angles applied Z, then X,
// then Y (a positive X angle pitches the nose down, a positive Y angle turns right).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "platform/math/Vector3.h"

namespace quill::platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Rotations whose dot product exceeds 1 - kEpsilon are the same rotation.
    static constexpr float kEpsilon = 1e-6f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
        }
        throw std::out_of_range("Quaternion index out of range");
    }
    float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

    // q = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360), x from the range [0, 90] or [270, 360). At x = ±90 the Y and Z
    // turns share one axis; their combined turn is read into Y and Z is 0.
    Vector3 eulerAngles() const;

    // Identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Angle in [0, 360]; the axis is right for a rotation that does not turn.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // Turns forward (+Z) onto forward and up as near to upwards as it can; identity for a zero
    // forward, the shortest turn onto forward when up is parallel to it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest turn taking the direction from onto the direction to.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The smallest turn between the two rotations, in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // Identity for a quaternion too short to have a direction.
    static Quaternion Normalize(const Quaternion& q);
    void Normalize() { *this = Normalize(*this); }
    Quaternion normalized() const { return Normalize(*this); }

    // Interpolations take the shorter way round and return unit rotations.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Steps from towards to by at most maxDegreesDelta, without passing it.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // a * b applies b first, then a.
    Quaternion operator*(const Quaternion& b) const;
    Vector3 operator*(const Vector3& point) const;

    // q and -q are one rotation but compare unequal here, as the engine's equality always has;
    // Angle(a, b) is the test that ignores the sign.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Written [x, y, z, w]; read from four components (normalised) or three Euler angles.
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);

}  // namespace quill::platform
