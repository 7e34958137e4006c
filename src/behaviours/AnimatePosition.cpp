/*
 * Moves the object with a single tween that can be started from three places, Start,
 * OnBecameVisible or an outside call, all of which meet in StartAnimation. The tween then drives
 * the rest through its callbacks: OnStep after each loop step, for the sound and the template
 * copies, and Complete at the end. The activated flag and the step counter are registered fields,
 * so they belong to the behaviour's data along with its settings.
 */
#include "behaviours/AnimatePosition.h"

#include "behaviours/BehaviourEase.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimatePosition, Behaviour) {
    type.Field("initOffset", &AnimatePosition::initOffset)
        .Field("targetPos", &AnimatePosition::targetPos)
        .Field("randomDir", &AnimatePosition::randomDir)
        .Field("duration", &AnimatePosition::duration)
        .Field("durationRandom", &AnimatePosition::durationRandom)
        .Field("delay", &AnimatePosition::delay)
        .Field("delayRandom", &AnimatePosition::delayRandom)
        .Field("loops", &AnimatePosition::loops)
        .Field("loopType", &AnimatePosition::loopType)
        .Field("from", &AnimatePosition::from)
        .Field("isRelative", &AnimatePosition::isRelative)
        .Field("ease", &AnimatePosition::ease)
        .Field("independantUpdate", &AnimatePosition::independantUpdate)
        .Field("onTrigger", &AnimatePosition::onTrigger)
        .Field("onVisible", &AnimatePosition::onVisible)
        .Field("activateOther", &AnimatePosition::activateOther)
        .Field("soundOnStart", &AnimatePosition::soundOnStart)
        .Field("soundOnComplete", &AnimatePosition::soundOnComplete)
        .Field("soundOnStep", &AnimatePosition::soundOnStep)
        .Field("spawnOnStep", &AnimatePosition::spawnOnStep)
        .Field("activated", &AnimatePosition::activated)
        .Field("step", &AnimatePosition::step)
        .Method("StartAnimation", &AnimatePosition::StartAnimation)
        .Method("OnStep", &AnimatePosition::OnStep)
        .Method("Complete", &AnimatePosition::Complete);
}

// The offset goes on first so that the tween, which reads its start value when it first
// runs, starts from the shifted place whichever way the animation is started.
void AnimatePosition::Start() {
    if (initOffset != Vector3::zero) transform()->SetPosition(transform()->position() + initOffset);
    if (!onTrigger && !onVisible) StartAnimation();
}

void AnimatePosition::OnBecameVisible() {
    if (onVisible) StartAnimation();
}

void AnimatePosition::StartAnimation() {
    // The animation starts once: nothing in this class clears activated, so coming into view again
    // has no effect. A disabled behaviour returns before the flag is set and can still be started
    // later.
    if (!enabled() || activated) return;
    activated = true;
    // A draw from {-1, 0}: -1 flips, and the flip stays for later starts of a copy.
    if (randomDir && Random::Range(-1, 1) == -1) targetPos.x = -targetPos.x;
    Tween tween = TransformTween::LocalMove(transform(), targetPos,
                                            duration + Random::Range(0.0f, durationRandom));
    tween.SetTarget(this);
    // With the object at local x 5 and a target x of 1, the plain tween runs from 5 to 1, the
    // relative one from 5 to 6, from alone from 1 to 5, and both together from 6 to 5.
    if (from && isRelative)
        tween.SetRelative(true).From();
    else if (from)
        tween.From();
    else if (isRelative)
        tween.SetRelative(true);
    tween.SetEase(BehaviourEase::Resolve(ease, this))
        .SetLoops(loops, loopType)
        .OnStepComplete([this] { OnStep(); })
        .OnComplete([this] { Complete(); })
        .SetDelay(delay + Random::Range(0.0f, delayRandom));
    // Plays at the call itself, so with a delay set the sound is heard before the object moves.
    PlaySound(soundOnStart);
}

// Counts steps so that a copy appears on every second one. From the default of 1, the first step
// lowers the counter to 0, the second spawns, sets 2 and ends at 1, and the third reaches 0 again.
// A starting value of 0 spawns on the first step instead.
void AnimatePosition::OnStep() {
    PlaySound(soundOnStep);
    if (spawnOnStep && step == 0) {
        Spawn();
        step = 2;
    }
    --step;
}

// Needs spawnOnStep to be set, as the template is dereferenced straight away; OnStep checks it
// before calling.
void AnimatePosition::Spawn() {
    GameObject* original = spawnOnStep.get();
    // The copy stays in the template's part of the scene, so it goes when its level is hidden.
    GameObject* copy = Instantiate(original, original->transform()->parent());
    if (!copy) return;
    // The copy is placed before it is switched on, so whatever it does on activation happens at
    // this object's position and not at the template's.
    copy->transform()->SetPositionAndRotation(transform()->position(), Quaternion::identity);
    // Templates usually wait switched off; their copies play.
    copy->SetActive(true);
}

// Reached only when loops is finite; with the default of -1 the tween never completes. It enables
// a behaviour and leaves the active state of that behaviour's object alone.
void AnimatePosition::Complete() {
    if (activateOther) activateOther->SetEnabled(true);
    PlaySound(soundOnComplete);
}

// An empty clip or an object without an AudioSource simply stays silent, so sounds are optional.
void AnimatePosition::PlaySound(const AudioClip& clip) {
    if (!clip) return;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace quill
