// A 2D vector for screen positions, UI sizes and texture coordinates; compares approximately.
#pragma once

#include <cmath>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/VectorAlgorithms.h"

namespace quill::platform {

// Holds a pair of floats and builds its operations from one another: the compound assignments go
// through the binary operators, Lerp clamps t and hands over to LerpUnclamped, and Distance
// measures a difference with magnitude. Normalizing, stepping, length clamping and unsigned angles
// are forwarded to the templates in detail, which call back into sqrMagnitude, Dot, kEpsilon and
// the operators, so those names and meanings must stay in step with the templates. Equality is a
// distance test, not a comparison of bits.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this length a vector has no usable direction.
    static constexpr float kEpsilon = 1e-5f;
    // Squared distance under which two vectors compare equal.
    static constexpr float kEpsilonNormalSqrt = 9.99999944e-11f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Declared here but defined below the struct, because a constexpr member of type Vector2
    // cannot be initialised while Vector2 is still incomplete.
    static const Vector2 zero, one, up, down, left, right;

    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
        }
        throw std::out_of_range("Vector2 index out of range");
    }
    // Shares the switch of the non-const overload; the cast never leads to a write, as the
    // component is returned by value.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Gives (0, 0) when the length is at most kEpsilon, so callers need no check for division by
    // zero; (3, 4) gives (0.6, 0.8).
    Vector2 normalized() const { return detail::Normalized(*this); }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(Vector2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(Vector2 o) const { return {x / o.x, y / o.y}; }
    constexpr Vector2 operator*(float d) const { return {x * d, y * d}; }
    constexpr Vector2 operator/(float d) const { return {x / d, y / d}; }
    friend constexpr Vector2 operator*(float d, Vector2 v) { return v * d; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Equal means closer than about 1e-5, so equality is not transitive and must not back a hash
    // key. A NaN component makes a vector unequal even to itself.
    constexpr bool operator==(Vector2 o) const {
        return (*this - o).sqrMagnitude() < kEpsilonNormalSqrt;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // The counter-clockwise perpendicular.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    // The normal must have unit length. Direction (1, -1) on normal (0, 1) has dot -1, so (0, -2)
    // is subtracted and (1, 1) comes back.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        return detail::ClampMagnitude(v, maxLength);
    }

    // Unsigned, in degrees; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to) { return detail::Angle(from, to); }
    // Positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The cross term supplies just the sign: right to up gives 1 * 1 - 0 * 0 = 1, hence +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

// Kept in the namespace of Vector2 because nlohmann::json finds these by argument-dependent
// lookup.
void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);

}  // namespace quill::platform
