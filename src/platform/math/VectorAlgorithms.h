// The algorithms Vector2, Vector3 and Vector4 share, written once over the vector type.
#pragma once

#include <cmath>

#include "platform/math/Mathf.h"

namespace quill::platform::detail {

template <class V>
V Normalized(const V& v) {
    float length = std::sqrt(v.sqrMagnitude());
    if (length <= V::kEpsilon) return V{};
    return v / length;
}

template <class V>
V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
    V toTarget = target - current;
    float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(const V& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return Normalized(v) * maxLength;
}

// Zero when onNormal is zero.
template <class V>
constexpr V Project(const V& v, const V& onNormal) {
    float sqrLength = V::Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return V{};
    return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

// Unsigned, in degrees; 0 when either vector is zero.
template <class V>
float Angle(const V& from, const V& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace quill::platform::detail
