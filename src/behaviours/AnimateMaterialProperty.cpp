/*
 * Starts a tween on one named float of the renderer's material each time Init is called, and does
 * nothing before that. The renderer is looked up at the call, so it can be added after this
 * behaviour.
 */
#include "behaviours/AnimateMaterialProperty.h"

#include "behaviours/BehaviourEase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/MaterialTween.h"
#include "platform/render/Renderer.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimateMaterialProperty, Behaviour) {
    type.Field("targetProperty", &AnimateMaterialProperty::targetProperty)
        .Field("targetValue", &AnimateMaterialProperty::targetValue)
        .Field("duration", &AnimateMaterialProperty::duration)
        .Field("ease", &AnimateMaterialProperty::ease)
        .Method("Init", &AnimateMaterialProperty::Init);
}

void AnimateMaterialProperty::Init() {
    auto* renderer = GetComponent<Renderer>();
    // A missing renderer is only logged, with the object's path in the scene to help find it, and
    // no tween is started.
    if (!renderer) {
        Log::Info("AnimateMaterialProperty on {}: no renderer", Scene::PathOf(gameObject()));
        return;
    }
    MaterialTween::FloatTo(renderer->material(), targetProperty, targetValue, duration)
        .SetTarget(this)
        .SetEase(BehaviourEase::Resolve(ease, this));
}

}  // namespace quill
