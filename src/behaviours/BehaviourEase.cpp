/*
 * Parses an ease name for a tween and reports bad names against the behaviour that holds them. The
 * owner is only read on that failure path, where it must not be null.
 */
#include "behaviours/BehaviourEase.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/tween/EaseFunction.h"

namespace quill {

using namespace platform;

Ease BehaviourEase::Resolve(const std::string& name, const Behaviour* owner) {
    Ease ease = defaultEase;
    if (name.empty() || EaseFunction::TryParse(name, ease)) return ease;
    const TypeInfo* type = TypeRegistry::TypeOf(*owner);
    Log::Info("{} on {}: unknown ease \"{}\"", type ? type->name : std::string("Behaviour"),
              Scene::PathOf(owner->gameObject()), name);
    // Returns the default itself, so it does not matter what a failed parse left in ease.
    return defaultEase;
}

}  // namespace quill
