// A minimal two-component vector for the tween tests: it has only + - and * float.
#pragma once

#include <ostream>

namespace quill::platform {

struct TestVector {
    float x = 0.0f;
    float y = 0.0f;

    friend TestVector operator+(TestVector a, TestVector b) { return {a.x + b.x, a.y + b.y}; }
    friend TestVector operator-(TestVector a, TestVector b) { return {a.x - b.x, a.y - b.y}; }
    friend TestVector operator*(TestVector a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(TestVector a, TestVector b) = default;
    friend std::ostream& operator<<(std::ostream& out, TestVector v) {
        return out << "(" << v.x << ", " << v.y << ")";
    }
};

}  // namespace quill::platform
