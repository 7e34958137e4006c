/*
 * Starts one tween that turns rotateTarget, or this object when none is set. Start, the visibility
 * callback and the trigger callback all lead to StartRotation, where isActive lets only the first
 * call through. With both onTrigger and onVisible set, whichever happens first starts the turn.
 */
#include "behaviours/RotateAround.h"

#include "behaviours/BehaviourEase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(RotateAround, Behaviour) {
    type.Field("rotateTarget", &RotateAround::rotateTarget)
        .Field("initRotation", &RotateAround::initRotation)
        .Field("rotateAxis", &RotateAround::rotateAxis)
        .Field("randomDir", &RotateAround::randomDir)
        .Field("rotateDuration", &RotateAround::rotateDuration)
        .Field("durationRandom", &RotateAround::durationRandom)
        .Field("rotateDegrees", &RotateAround::rotateDegrees)
        .Field("isRelative", &RotateAround::isRelative)
        .Field("ease", &RotateAround::ease)
        .Field("loops", &RotateAround::loops)
        .Field("loopType", &RotateAround::loopType)
        .Field("onTrigger", &RotateAround::onTrigger)
        .Field("onVisible", &RotateAround::onVisible)
        .Field("isActive", &RotateAround::isActive)
        .Field("dir", &RotateAround::dir)
        .Method("StartRotation", &RotateAround::StartRotation);
}

void RotateAround::Start() {
    // The integer range leaves out its upper bound, so the draw is 0 or 1 and dir becomes -1 or 1,
    // replacing the scene's value. It must come before StartRotation, which reads dir.
    if (randomDir) dir = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    if (!onTrigger && !onVisible) StartRotation();
    // The tween reads its start when it first runs, so the turn begins from these angles.
    if (initRotation != Vector3::zero)
        transform()->SetEulerAngles(transform()->eulerAngles() + initRotation);
}

void RotateAround::OnBecameVisible() {
    if (onVisible) StartRotation();
}

void RotateAround::OnTriggerEnter(Collider* other) {
    // Other layers are ignored, so props or enemies entering the volume do not use up the single
    // start.
    if (onTrigger && other && other->gameObject()->layer == kPlayerLayer) StartRotation();
}

void RotateAround::StartRotation() {
    // Nothing here clears isActive again, so coming back into view or re-entering the trigger adds
    // no second tween. A scene that sets it beforehand keeps the rotation from starting.
    if (isActive) return;
    isActive = true;
    // The tween's end value is axis times degrees times dir: (0, 0, 1) with 360 and dir -1 gives
    // (0, 0, -360). The duration is rotateDuration plus a random extra of up to durationRandom.
    Transform* target = rotateTarget ? rotateTarget.get() : transform();
    // Through the angles as given: 360 degrees is a full turn, not a standstill.
    TransformTween::LocalRotate(target, rotateAxis * rotateDegrees * dir,
                                rotateDuration + Random::Range(0.0f, durationRandom),
                                RotateMode::FastBeyond360)
        .SetTarget(this)
        .SetRelative(isRelative)
        .SetEase(BehaviourEase::Resolve(ease, this))
        .SetLoops(loops, loopType);
}

}  // namespace quill
