/*
 * Builds tweens that read and write a Transform through a getter and setter pair. Moves, scales
 * and rotations tween the value itself, while paths and shakes tween a number from 0 to 1 and look
 * up the pose for it in a shared Path or Shake. Start values are read in the getter, so they come
 * from the transform when the tween asks for them, not from when it was made. The lambdas hold a
 * Ref and test it on each call, since the transform may be destroyed while the tween lives.
 */
#include "platform/tween/TransformTween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace quill::platform {

namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(const Vector3&);

// The accessors are member function pointers, so one body serves local position, world position
// and scale. The zero returned for a lost transform is just a filler, as the setter then writes
// nothing.
Tween VectorTween(Transform* transform, Getter get, Setter set, const Vector3& to, float duration) {
    if (!transform) return {};
    const Ref<Transform> ref(transform);
    return Tween::To<Vector3>([ref, get] { return ref ? (ref.get()->*get)() : Vector3::zero; },
                              [ref, set](const Vector3& value) {
                                  if (ref) (ref.get()->*set)(value);
                              },
                              to, duration)
        .SetTarget(transform);
}

Tween AxisTween(Transform* transform, int axis, float to, float duration) {
    if (!transform) return {};
    const Ref<Transform> ref(transform);
    return Tween::To<float>([ref, axis] { return ref ? ref->localPosition()[axis] : 0.0f; },
                            [ref, axis](const float& value) {
                                if (!ref) return;
                                // The position is read afresh and one component replaced, so
                                // tweens of X and Y on the same transform can run together without
                                // undoing each other.
                                Vector3 position = ref->localPosition();
                                position[axis] = value;
                                ref->SetLocalPosition(position);
                            },
                            to, duration)
        .SetTarget(transform);
}

// Start angles rewritten to lie within 180 degrees of the end, so each angle turns the short way.
Vector3 NearestTo(const Vector3& angles, const Vector3& target) {
    // From 350 to 10 the shortest turn is +20, so the start becomes 10 - 20 = -10 and the tween
    // runs from -10 to 10, not back through 340 degrees.
    Vector3 near;
    for (int axis = 0; axis < 3; ++axis)
        near[axis] = target[axis] - Mathf::DeltaAngle(angles[axis], target[axis]);
    return near;
}

Tween RotationTween(Transform* transform, Getter get, Setter set, const Vector3& euler,
                    float duration, RotateMode mode) {
    if (!transform) return {};
    const Ref<Transform> ref(transform);
    return Tween::To<Vector3>(
               [ref, get, euler, mode] {
                   if (!ref) return Vector3::zero;
                   const Vector3 angles = (ref.get()->*get)();
                   // Only the start is rewritten, so the tween still ends on the angles as given.
                   // FastBeyond360 keeps the start as read, and going from 0 to 360 makes a full
                   // turn.
                   return mode == RotateMode::Fast ? NearestTo(angles, euler) : angles;
               },
               [ref, set](const Vector3& value) {
                   if (ref) (ref.get()->*set)(value);
               },
               euler, duration)
        .SetTarget(transform);
}

Vector3 RandomDirection() {
    const Vector3 direction(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f),
                            Random::Range(-1.0f, 1.0f));
    // A vector shorter than about 0.001 has no dependable direction to normalize, so up stands in
    // for it.
    return direction.sqrMagnitude() > 1e-6f ? direction.normalized() : Vector3::up;
}

// The shake's turning points (Euler offsets), the last one zero; t in 0..1 runs through them.
struct Shake {
    std::vector<Vector3> points;
    Quaternion base = Quaternion::identity;

    Vector3 At(float t) const {
        // With 4 points, t = 0.375 gives position 1.5: index 1 and u = 0.5, halfway from points[0]
        // to points[1]. At t = 1 the position is 4, the index is held at 3 and u becomes 1, which
        // is exactly the last point. The list must not be empty; ShakePoints returns at least two.
        const float position = Mathf::Clamp01(t) * static_cast<float>(points.size());
        const int count = static_cast<int>(points.size());
        const int index = std::min(static_cast<int>(position), count - 1);
        const Vector3 from =
            index == 0 ? Vector3::zero : points[static_cast<std::size_t>(index - 1)];
        const float u = std::min(position - static_cast<float>(index), 1.0f);
        return Vector3::LerpUnclamped(from, points[static_cast<std::size_t>(index)], u);
    }
};

std::vector<Vector3> ShakePoints(float duration, float strength, int vibrato, float randomness,
                                 bool fadeOut) {
    // Vibrato 10 over 0.5 s gives 5 points. Two is the least that works: one swing and the return
    // to zero, and it keeps count - 1 in the fade from being zero.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    std::vector<Vector3> points(static_cast<std::size_t>(count));
    Vector3 direction = RandomDirection();
    // Stops one short, leaving the last point at zero so the shake ends on its base rotation.
    for (int i = 0; i < count - 1; ++i) {
        if (i > 0) {
            // The cross product gives an axis at right angles to the current direction, so turning
            // about it really swings the direction. It vanishes when the two vectors are parallel;
            // right is tried next, and up serves when the direction itself lies along right.
            Vector3 axis = Vector3::Cross(direction, RandomDirection());
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::right);
            if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::up;
            direction =
                Quaternion::AngleAxis(Random::Range(-randomness, randomness), axis) * -direction;
        }
        // With 5 points the factors are 1, 0.75, 0.5 and 0.25, and the final zero point completes
        // the fade.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        points[static_cast<std::size_t>(i)] = direction * (strength * fade);
    }
    return points;
}

// A polyline walked by the fraction of its length; the first point is set when the tween starts.
struct Path {
    std::vector<Vector3> points;
    std::vector<float> reached;  // length of the path up to each point

    // Can be run again: it replaces the start and rebuilds all the lengths. Points 3 and then 4
    // units apart give reached = 0, 3, 7.
    void Begin(const Vector3& start) {
        points.front() = start;
        reached.assign(points.size(), 0.0f);
        for (std::size_t i = 1; i < points.size(); ++i)
            reached[i] = reached[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    }

    Vector3 At(float t) const {
        const float total = reached.back();
        // All points coincide, so there is no segment to divide by.
        if (total <= 0.0f) return points.back();
        const float along = t * total;
        // The first segment of some length that reaches `along`; past the end, the last one.
        std::size_t segment = 0;
        // With reached = 0, 3, 7 and t = 0.5, along is 3.5, which falls in segment 2 with u = 0.5
        // / 4 = 0.125. Segments without length are skipped because u would divide by zero. As the
        // total is above zero, at least one segment qualifies, so segment - 1 below never goes
        // under 0.
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (reached[i] <= reached[i - 1]) continue;
            segment = i;
            if (along <= reached[i]) break;
        }
        // For t below 0 or above 1, u leaves 0..1 as well, and the unclamped blend extends the
        // first or last segment in a straight line.
        const float u = (along - reached[segment - 1]) / (reached[segment] - reached[segment - 1]);
        return Vector3::LerpUnclamped(points[segment - 1], points[segment], u);
    }
};

}  // namespace

Tween TransformTween::LocalPath(Transform* transform, std::vector<Vector3> waypoints,
                                float duration) {
    if (!transform || waypoints.empty()) return {};
    const Ref<Transform> ref(transform);
    // Shared by both lambdas: the getter sets the start and lengths that the setter then reads.
    auto path = std::make_shared<Path>();
    path->points.reserve(waypoints.size() + 1);
    // Holds the place of the start point, which Begin overwrites.
    path->points.push_back(Vector3::zero);
    path->points.insert(path->points.end(), waypoints.begin(), waypoints.end());
    // Fills reached at once, so At has lengths to work with even before the getter has run.
    path->Begin(transform->localPosition());
    return Tween::To<float>(
               [ref, path] {
                   if (ref) path->Begin(ref->localPosition());
                   // The tweened value is the fraction of the path, not a position, so it starts
                   // at 0 and runs to 1.
                   return 0.0f;
               },
               [ref, path](const float& t) {
                   if (ref) ref->SetLocalPosition(path->At(t));
               },
               1.0f, duration)
        .SetTarget(transform);
}

Tween TransformTween::LocalMove(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(transform, &Transform::localPosition, &Transform::SetLocalPosition, to,
                       duration);
}

Tween TransformTween::LocalMoveX(Transform* transform, float to, float duration) {
    return AxisTween(transform, 0, to, duration);
}

Tween TransformTween::LocalMoveY(Transform* transform, float to, float duration) {
    return AxisTween(transform, 1, to, duration);
}

Tween TransformTween::LocalMoveZ(Transform* transform, float to, float duration) {
    return AxisTween(transform, 2, to, duration);
}

Tween TransformTween::Move(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(transform, &Transform::position, &Transform::SetPosition, to, duration);
}

Tween TransformTween::LocalRotate(Transform* transform, const Vector3& euler, float duration,
                                  RotateMode mode) {
    return RotationTween(transform, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                         euler, duration, mode);
}

Tween TransformTween::Rotate(Transform* transform, const Vector3& euler, float duration,
                             RotateMode mode) {
    return RotationTween(transform, &Transform::eulerAngles, &Transform::SetEulerAngles, euler,
                         duration, mode);
}

Tween TransformTween::Scale(Transform* transform, const Vector3& to, float duration) {
    return VectorTween(transform, &Transform::localScale, &Transform::SetLocalScale, to, duration);
}

Tween TransformTween::Scale(Transform* transform, float to, float duration) {
    return Scale(transform, Vector3(to, to, to), duration);
}

Tween TransformTween::ShakeRotation(Transform* transform, float duration, float strength,
                                    int vibrato, float randomness, bool fadeOut) {
    if (!transform) return {};
    const Ref<Transform> ref(transform);
    auto shake = std::make_shared<Shake>();
    // The turning points are drawn when the tween is made, so all its loops repeat the same shake,
    // and making one advances the Random stream even if it never plays.
    shake->points = ShakePoints(duration, strength, vibrato, randomness, fadeOut);
    // The rotation to shake about is the one the transform has when the shake starts.
    return Tween::To<float>(
               [ref, shake] {
                   if (ref) shake->base = ref->localRotation();
                   return 0.0f;
               },
               [ref, shake](const float& t) {
                   // The offset is applied on top of the stored base, not the current rotation, so
                   // shakes do not add up from frame to frame. At clamps t, so an overshooting
                   // ease rests at the ends.
                   if (ref) ref->SetLocalRotation(shake->base * Quaternion::Euler(shake->At(t)));
               },
               1.0f, duration)
        .SetTarget(transform)
        .SetEase(Ease::Linear);
}

}  // namespace quill::platform
