// One-line tweens of a transform's position, rotation and scale, and a rotation shake. Each
// tween targets the transform, so TweenManager::Kill(transform) and IsTweening(transform)
// reach it, and it ends quietly when the transform's object is destroyed. A null transform
// gives an empty handle.
#pragma once

#include <vector>

#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

// How a rotation tween turns: each Euler angle the short way round (at most 180 degrees), or
// through the angles exactly as given, so 360 on an axis is a full turn.
enum class RotateMode { Fast, FastBeyond360 };

class TransformTween {
public:
    static Tween LocalMove(Transform* transform, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* transform, float to, float duration);
    static Tween LocalMoveY(Transform* transform, float to, float duration);
    static Tween LocalMoveZ(Transform* transform, float to, float duration);
    static Tween Move(Transform* transform, const Vector3& to, float duration);
    // Along straight segments from the local position the transform has when the tween starts
    // through each of `waypoints` (local positions) in turn, at one speed over the whole path:
    // the ease shapes the trip, not each segment. An ease that overshoots runs on past either
    // end along its segment. No waypoints, or a null transform, give an empty handle.
    static Tween LocalPath(Transform* transform, std::vector<Vector3> waypoints, float duration);

    // `euler` in degrees; relative tweens add it to the angles at the start.
    static Tween LocalRotate(Transform* transform, const Vector3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform* transform, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);

    static Tween Scale(Transform* transform, const Vector3& to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);

    // Shakes the local rotation by up to `strength` degrees, `vibrato` shakes a second, each
    // turning up to `randomness` degrees away from the opposite of the last; with `fadeOut`
    // the shakes die down towards the end. Ends exactly on the rotation it started from.
    // Linear unless given another ease; the shakes come from the engine's Random stream.
    static Tween ShakeRotation(Transform* transform, float duration, float strength = 90.0f,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
};

}  // namespace quill::platform
