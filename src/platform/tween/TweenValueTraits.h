// How a tween combines values of type T. The default needs only a + b, a - b and a * float;
// a type that interpolates differently (a rotation) specialises this next to its own header.
#pragma once

namespace quill::platform {

template <class T>
struct TweenValueTraits {
    static T Lerp(const T& from, const T& to, float t) { return from + (to - from) * t; }
    // `change` added onto `value`: relative end values and incremental loops.
    static T Add(const T& value, const T& change) { return value + change; }
    // The change that leads from `from` to `to`.
    static T Sub(const T& to, const T& from) { return to - from; }
    // `change` applied `times` times: the offset of an incremental loop.
    static T Scale(const T& change, float times) { return change * times; }
};

}  // namespace quill::platform
