#include "behaviours/TimedObjectDestroy.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(TimedObjectDestroy, Behaviour) {
    type.Field("timeout", &TimedObjectDestroy::timeout)
        .Field("detachChildren", &TimedObjectDestroy::detachChildren)
        .Field("animateScale", &TimedObjectDestroy::animateScale)
        .Method("DestroyMe", &TimedObjectDestroy::DestroyMe);
}

void TimedObjectDestroy::Start() {
    const float seconds = std::max(timeout, 0.0f);
    if (!animateScale) {
        Invoke("DestroyMe", seconds);
        return;
    }
    // Children that are to survive leave before the shrink, so they keep their size.
    if (detachChildren) DetachChildren();
    TransformTween::Scale(transform(), 0.0f, seconds)
        .SetTarget(this)
        .SetEase(Ease::InCubic)
        .OnComplete([this] { DestroyMe(); });
}

void TimedObjectDestroy::DestroyMe() {
    if (detachChildren) DetachChildren();
    Destroy(gameObject());
}

// They join this object's parent: they stay in its part of the scene (its level) where they
// are, and go when that is hidden or reloaded.
void TimedObjectDestroy::DetachChildren() {
    std::vector<Transform*> children;
    for (Transform* child : transform()->children()) children.push_back(child);
    for (Transform* child : children) child->SetParent(transform()->parent(), true);
}

}  // namespace quill
