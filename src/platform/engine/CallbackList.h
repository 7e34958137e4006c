// A list of calls wired in the scene (target object, component type, method, argument) plus
// listeners added at run time, invoked together in that order: buttons' onClick, puzzles'
// success lists, scripted cue events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"

namespace quill::platform {

class GameObject;

struct CallbackBinding {
    Ref<GameObject> target;
    std::string component;  // registered type name; "GameObject" addresses the object itself
    std::string method;
    MethodArg arg;
    bool hasArg = false;  // without one, a list that carries a value passes that value
};

namespace detail {
// Calls one binding; a missing target or method is a log line, never a failure.
void InvokeBinding(const CallbackBinding& binding, const MethodArg* dynamicArg);
OrderedJson WriteBindings(const std::vector<CallbackBinding>& bindings,
                          const WriteContext& context);
void ReadBindings(const Json& json, std::vector<CallbackBinding>& bindings, ReadContext& context);
MethodArg ToMethodArg(bool value);
MethodArg ToMethodArg(int value);
MethodArg ToMethodArg(float value);
MethodArg ToMethodArg(const std::string& value);
}  // namespace detail

template <class... Args>
class BasicCallbackList {
    static_assert(sizeof...(Args) <= 1, "callback lists carry zero or one value");

public:
    std::vector<CallbackBinding> bindings;

    // A listener whose owner is destroyed is dropped; returns an id for RemoveListener.
    int AddListener(std::function<void(Args...)> listener, const Object* owner = nullptr) {
        listeners_.push_back({nextId_, LifeToken(owner), std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(bindings.size()); }
    bool empty() const { return bindings.empty() && listeners_.empty(); }

    void Invoke(Args... args) const {
        const auto boundBindings = bindings;
        for (const CallbackBinding& binding : boundBindings) {
            if constexpr (sizeof...(Args) == 1) {
                const MethodArg value = detail::ToMethodArg(args...);
                detail::InvokeBinding(binding, &value);
            } else {
                detail::InvokeBinding(binding, nullptr);
            }
        }
        const auto snapshot = listeners_;
        for (const Listener& listener : snapshot) {
            if (listener.owner.Alive() && listener.call) listener.call(args...);
        }
    }

private:
    struct Listener {
        int id;
        LifeToken owner;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

using CallbackList = BasicCallbackList<>;

template <class... Args>
struct FieldCodec<BasicCallbackList<Args...>> {
    static OrderedJson Write(const BasicCallbackList<Args...>& list, const WriteContext& context) {
        return detail::WriteBindings(list.bindings, context);
    }
    static void Read(const Json& json, BasicCallbackList<Args...>& list, ReadContext& context) {
        detail::ReadBindings(json, list.bindings, context);
    }
};

}  // namespace quill::platform
