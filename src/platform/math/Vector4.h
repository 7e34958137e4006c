// A 4D vector: homogeneous points, shader parameters and matrix rows; compares approximately.
#pragma once

#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/VectorAlgorithms.h"

namespace quill::platform {

// Applies the same pattern to four floats, treating w as an ordinary component throughout: it
// counts in Dot, and through Dot in length, normalizing, distance and equality. The shared
// templates in detail do the normalizing, projecting and stepping, and rely on Dot, sqrMagnitude,
// kEpsilon and the operators defined here. Conversions to and from the smaller vectors are
// explicit, because they drop or fill in components.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = Vector2::kEpsilon;
    static constexpr float kEpsilonNormalSqrt = Vector2::kEpsilonNormalSqrt;

    constexpr Vector4() = default;
    // w defaults to 0, which in homogeneous use marks a direction that translation does not move;
    // a point needs w = 1 passed in.
    constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
    constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}
    // z and w are not listed, so they take their member initialisers and stay 0.
    constexpr explicit Vector4(Vector2 v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it; after a perspective projection the caller has to divide
    // first.
    constexpr explicit operator Vector3() const { return {x, y, z}; }
    constexpr explicit operator Vector2() const { return {x, y}; }

    static const Vector4 zero, one;

    // Maps 0 to 3 onto x, y, z and w by name, so it does not depend on the memory layout; other
    // indices throw.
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
        throw std::out_of_range("Vector4 index out of range");
    }
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return Dot(*this, *this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Divides by the four-component length, so w is scaled as well: (0, 3, 0, 4) becomes (0, 0.6,
    // 0, 0.8). This is not a homogeneous divide.
    Vector4 normalized() const { return detail::Normalized(*this); }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const {
        return {x + o.x, y + o.y, z + o.z, w + o.w};
    }
    constexpr Vector4 operator-(const Vector4& o) const {
        return {x - o.x, y - o.y, z - o.z, w - o.w};
    }
    constexpr Vector4 operator*(float d) const { return {x * d, y * d, z * d, w * d}; }
    constexpr Vector4 operator/(float d) const { return {x / d, y / d, z / d, w / d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& v) { return v * d; }
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }

    // w takes part, so the same x, y and z with w = 0 and w = 1 are different values.
    constexpr bool operator==(const Vector4& o) const {
        return (*this - o).sqrMagnitude() < kEpsilonNormalSqrt;
    }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z),
                Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z),
                Mathf::Max(a.w, b.w)};
    }
    // Clamping t keeps the result between the ends: t = -1 acts as 0 and t = 2 as 1.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        // At t = 1 this computes a + (b - a), which rounding can leave slightly off b, so compare
        // the end with the approximate ==.
        return a + (b - a) * t;
    }
    // Zero when onNormal is zero.
    static constexpr Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        // The divisor is the squared length of onNormal, so it need not be unit: (2, 2, 0, 0) onto
        // (4, 0, 0, 0) scales it by 8 / 16 and gives (2, 0, 0, 0).
        return detail::Project(v, onNormal);
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target,
                               float maxDistanceDelta) {
        // The distance is measured over all four components, so a difference in w uses up part of
        // the step.
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

// Declared against the forward header, so including this file does not pull in the whole JSON
// library.
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);

}  // namespace quill::platform
