// Delivers a UI event to the behaviours of an object that implement its handler interface,
// and finds the object up the hierarchy that handles it.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace quill::platform {

class ExecuteEvents {
public:
    // Calls `call(handler)` on every active and enabled behaviour of `target` that is a
    // Handler; true when there was one. Handlers may destroy or deactivate anything.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (!target) return false;
        std::vector<Ref<Behaviour>> handlers;
        for (auto& component : target->components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour && behaviour->isActiveAndEnabled() && dynamic_cast<Handler*>(behaviour))
                handlers.emplace_back(behaviour);
        }
        for (auto& behaviour : handlers) {
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            call(*dynamic_cast<Handler*>(behaviour.get()));
        }
        return !handlers.empty();
    }

    template <class Handler>
    static bool CanHandle(const GameObject* object) {
        if (!object) return false;
        for (auto& component : object->components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            if (behaviour && behaviour->isActiveAndEnabled() && dynamic_cast<Handler*>(behaviour))
                return true;
        }
        return false;
    }

    // `from` or its nearest ancestor that handles the event; null when none does.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* from) {
        for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
            if (CanHandle<Handler>(t->gameObject())) return t->gameObject();
        }
        return nullptr;
    }

    // Delivers to the handler found from `from` upwards and returns its object.
    template <class Handler, class Call>
    static GameObject* ExecuteHierarchy(GameObject* from, Call&& call) {
        GameObject* handler = GetEventHandler<Handler>(from);
        if (handler) Execute<Handler>(handler, call);
        return handler;
    }
};

}  // namespace quill::platform
