/*
 * Pulses the object's scale around a rest scale, which is recorded once by whichever comes first,
 * Start or StartAnimation, and again by Start if it runs second. StartAnimation can be called
 * repeatedly: it drops the running tween, returns to the rest scale and begins anew. Complete then
 * enables another behaviour, which needs a finite number of loops.
 */
#include "behaviours/AnimateScale.h"

#include "behaviours/BehaviourEase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimateScale, Behaviour) {
    type.Field("initScale", &AnimateScale::initScale)
        .Field("targetScale", &AnimateScale::targetScale)
        .Field("duration", &AnimateScale::duration)
        .Field("durationRandom", &AnimateScale::durationRandom)
        .Field("delay", &AnimateScale::delay)
        .Field("loops", &AnimateScale::loops)
        .Field("from", &AnimateScale::from)
        .Field("isRelative", &AnimateScale::isRelative)
        .Field("ease", &AnimateScale::ease)
        .Field("independantUpdate", &AnimateScale::independantUpdate)
        .Field("onStart", &AnimateScale::onStart)
        .Field("activateOther", &AnimateScale::activateOther)
        .Method("StartAnimation", &AnimateScale::StartAnimation)
        .Method("Complete", &AnimateScale::Complete);
}

void AnimateScale::Start() {
    // An initScale of one means the scale set in the scene is kept. With from set, initScale is
    // not applied at all.
    if (!from && initScale != Vector3::one) transform()->SetLocalScale(initScale);
    restScale_ = transform()->localScale();
    rested_ = true;
    if (onStart) StartAnimation();
}

// Restarts the pulse each time the object comes into view, whether or not onStart is set.
void AnimateScale::OnBecameVisible() {
    StartAnimation();
}

void AnimateScale::StartAnimation() {
    if (!rested_) {
        // Seen before the first frame: the rest scale is the one the object has now.
        restScale_ = transform()->localScale();
        rested_ = true;
    }
    // Without going back to rest, a relative restart would build on a half-grown scale: at rest 1
    // with a target of 0.2, a restart at 1.1 would peak at 1.3 instead of 1.2.
    tween_.Kill();
    transform()->SetLocalScale(restScale_);
    // Z stays as it is: nothing in the pulse is about depth.
    const Vector3 target = isRelative ? Vector3(targetScale.x, targetScale.y, 0.0f)
                                      : Vector3(targetScale.x, targetScale.y, restScale_.z);
    tween_ =
        TransformTween::Scale(transform(), target, duration + Random::Range(0.0f, durationRandom));
    tween_.SetTarget(this).SetRelative(isRelative);
    if (from) tween_.From();
    tween_.SetEase(BehaviourEase::Resolve(ease, this))
        .SetLoops(loops, LoopType::Yoyo)
        .SetDelay(delay)
        .SetUpdate(independantUpdate)
        .OnComplete([this] { Complete(); });
}

void AnimateScale::Complete() {
    if (activateOther) activateOther->SetEnabled(true);
}

}  // namespace quill
