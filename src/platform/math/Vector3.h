// A 3D vector in the engine's space: left-handed, X right, Y up, Z forward; compares approximately.
#pragma once

#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/VectorAlgorithms.h"

namespace quill::platform {

// Extends the two-component design to three floats, with the same tolerances and the same shared
// templates behind normalizing, stepping, clamping, projection and unsigned angles. Dot and Cross
// are the base for the geometric helpers: Reflect uses Dot, ProjectOnPlane subtracts what Project
// returns, and SignedAngle takes its size from Angle and its sign from Cross and Dot. Operations
// return new values, apart from Normalize, the compound assignments and writes through the mutable
// index operator.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Taken from Vector2 so that the vector types agree on what is too short or equal;
    // detail::Normalized reads kEpsilon through the type it is given.
    static constexpr float kEpsilon = Vector2::kEpsilon;
    static constexpr float kEpsilonNormalSqrt = Vector2::kEpsilonNormalSqrt;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
    // Explicit, so a 2D value never turns into a 3D one unnoticed in a call or an expression.
    constexpr explicit Vector3(Vector2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}
    // Drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector3 zero, one, up, down, left, right, forward, back;

    // Hands out a reference, so v[1] = 2 writes y. An index outside 0 to 2 throws instead of
    // reading past the struct.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        throw std::out_of_range("Vector3 index out of range");
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // A vector no longer than kEpsilon gives zero, not a unit vector, so code that needs a
    // direction must handle that result.
    Vector3 normalized() const { return detail::Normalized(*this); }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float d) const { return {x * d, y * d, z * d}; }
    constexpr Vector3 operator/(float d) const { return {x / d, y / d, z / d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& v) { return v * d; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    // Measures the distance between the two points, so small differences on several axes add up:
    // 8e-6 on one axis compares equal, but 8e-6 on each of two axes gives 1.28e-10 and does not.
    constexpr bool operator==(const Vector3& o) const {
        return (*this - o).sqrMagnitude() < kEpsilonNormalSqrt;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // The usual formula; in a left-handed space Cross(right, up) is forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // For right and up, z is 1 * 1 - 0 * 0 = 1, which is forward. Swapping the arguments flips
        // the sign, and parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // The component-wise product has a name here, as this type defines no operator for vector
    // times vector.
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t is not limited, so values outside 0 to 1 extrapolate: from x = 0 to x = 10, t = 1.5 gives
    // 15.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Expects a unit normal, since the dot product is not divided by the normal's squared length;
    // a longer normal would overshoot the mirrored direction.
    static constexpr Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // Zero when onNormal is zero.
    // Zero when onNormal is zero.
    static constexpr Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        return detail::Project(v, onNormal);
    }
    // Removes the part of v along the normal, which need not be unit length: (3, 4, 0) with normal
    // (0, 2, 0) projects to (0, 4, 0) and leaves (3, 0, 0). A zero normal leaves v unchanged.
    static constexpr Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        return v - Project(v, planeNormal);
    }

    // Returns target itself once it is within reach, so repeated steps end exactly there: from x =
    // 0 to x = 10, a step of 3 gives 3 and a step of 12 gives 10. A negative step moves away from
    // the target.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta) {
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    // Shorter vectors come back untouched; longer ones keep their direction and get length
    // maxLength.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        return detail::ClampMagnitude(v, maxLength);
    }

    // Unsigned, in degrees; 0 when either vector is zero.
    static float Angle(const Vector3& from, const Vector3& to) { return detail::Angle(from, to); }
    // Positive when the turn is clockwise seen from the tip of axis: turning right about up is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis decides just the sign, so its length does not matter. The size is the full
        // angle between the vectors, not the angle between their projections around the axis.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
};

// Marked inline so that each source file including this header can carry the definitions without a
// clash at link time.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);

}  // namespace quill::platform
