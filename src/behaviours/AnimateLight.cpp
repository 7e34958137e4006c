/*
 * Keeps a light flickering through a cycle that renews itself: Animate runs one burst as a tween,
 * and the end of that burst schedules Animate again after the rest. Start must record the base
 * intensity first, because each burst starts from it and measures its peak against it.
 */
#include "behaviours/AnimateLight.h"

#include <algorithm>

#include "behaviours/BehaviourEase.h"
#include "core/Comfort.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimateLight, Behaviour) {
    type.Field("intesity", &AnimateLight::intesity)
        .Field("interval", &AnimateLight::interval)
        .Field("duration", &AnimateLight::duration)
        .Field("loops", &AnimateLight::loops)
        .Field("ease", &AnimateLight::ease)
        .Field("thisLight", &AnimateLight::thisLight)
        .Method("Animate", &AnimateLight::Animate);
}

int AnimateLight::BurstLegs(int loops) {
    return loops > 0 ? loops : kDefaultLegs;
}

void AnimateLight::Start() {
    if (!thisLight) thisLight = GetComponent<Light>();
    if (thisLight) baseIntensity_ = thisLight->intensity;
    Animate();
}

void AnimateLight::Animate() {
    // Leaving here also means nothing gets scheduled, so without a light the cycle never begins.
    if (!thisLight) return;
    // A call from the scene while a burst runs or waits starts the next one now, as the only one.
    CancelInvoke("Animate");
    burst_.Kill();
    // A killed burst can stop part-way, and one with an odd number of legs ends at the peak, so
    // the base is put back before the tween reads its start value.
    thisLight->intensity = baseIntensity_;
    const int legs = BurstLegs(loops);
    const Ref<Light> light = thisLight;
    // The duration covers the whole burst: 1 second over 2 legs gives 0.5 each. Only the rise
    // above the base goes through Comfort::Flashing, not the base itself.
    burst_ = Tween::To<float>([light] { return light ? light->intensity : 0.0f; },
                              [light](const float& value) {
                                  if (light) light->intensity = value;
                              },
                              baseIntensity_ + Comfort::Flashing(intesity - baseIntensity_),
                              std::max(duration, 0.0f) / static_cast<float>(legs))
                 .SetTarget(this)
                 .SetEase(BehaviourEase::Resolve(ease, this))
                 .SetLoops(legs, LoopType::Yoyo)
                 .OnComplete([this] { Invoke("Animate", interval); });
}

}  // namespace quill
