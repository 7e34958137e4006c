// Comparisons and printers for the math tests: rotations compared by what they do to the axes
// (so q and -q agree), Euler angles compared modulo 360.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace quill::platform {

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to stay in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    // The angles are added because a turn is hard to recognise from its four components.
    Vector3 e = q.eulerAngles();
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") euler (" << e.x << ", "
        << e.y << ", " << e.z << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace quill::platform

namespace quill::platform::test {

// Same turn to within about 1e-5 radians on every axis.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b) {
    // Where the three axes end up determines a rotation completely.
    for (Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        // There is no tolerance of its own here; how close is close enough is up to Vector3's ==.
        if (!(a * axis == b * axis)) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(a) << " and " << ::testing::PrintToString(b)
                   << " turn " << ::testing::PrintToString(axis) << " differently";
        }
    }
    return ::testing::AssertionSuccess();
}

// Compares angle by angle, so 359.9995 matches 0 within the default tolerance. It is stricter than
// SameRotation: (180, 0, 0) and (0, 180, 180) are the same turn but fail here.
inline ::testing::AssertionResult SameAngles(const Vector3& a, const Vector3& b,
                                             float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // DeltaAngle takes the shorter way round, which removes whole turns before the comparison.
        if (Mathf::Abs(Mathf::DeltaAngle(a[i], b[i])) > tolerance) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(a) << " is not "
                                                 << ::testing::PrintToString(b) << " modulo 360";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace quill::platform::test
