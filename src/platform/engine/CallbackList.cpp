/*
 * Runs, saves and loads the calls wired in a scene. InvokeBinding looks up the component and
 * method by name on each call, so a misspelt name shows up only as a log line when the list fires.
 * WriteBindings and ReadBindings carry the same fields to and from JSON and leave run-time
 * listeners out. The ToMethodArg overloads wrap the value a list carries before it reaches
 * InvokeBinding.
 */
#include "platform/engine/CallbackList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace quill::platform {

namespace detail {

void InvokeBinding(const CallbackBinding& binding, const MethodArg* dynamicArg) {
    GameObject* object = binding.target.get();
    if (!object) {
        Log::Info("Callback {}.{}: its target is gone", binding.component, binding.method);
        return;
    }
    Object* self = nullptr;
    const TypeInfo* type = nullptr;
    // The object itself is not a Component, so it is handled apart from the GetComponent lookup;
    // an empty name means the same as "GameObject".
    if (binding.component.empty() || binding.component == "GameObject") {
        self = object;
        type = TypeRegistry::Get<GameObject>();
    } else if (Component* component = object->GetComponent(binding.component)) {
        self = component;
        type = TypeRegistry::TypeOf(*component);
    }
    if (!self || !type) {
        Log::Info("Callback: {} has no component {}", Scene::PathOf(object), binding.component);
        return;
    }
    const MethodInfo* method = type->FindMethod(binding.method);
    if (!method) {
        Log::Info("Callback: {} {} has no method {}", Scene::PathOf(object), type->name,
                  binding.method);
        return;
    }
    static const MethodArg none;
    // A wired argument beats the carried one: a list invoked with true still passes 5 to a binding
    // whose arg is 5. With neither, the method gets an empty argument, static so that the
    // reference stays valid.
    const MethodArg& arg = binding.hasArg ? binding.arg : (dynamicArg ? *dynamicArg : none);
    method->invoke(self, arg);
}

OrderedJson WriteBindings(const std::vector<CallbackBinding>& bindings,
                          const WriteContext& context) {
    OrderedJson out = OrderedJson::array();
    for (const CallbackBinding& binding : bindings) {
        OrderedJson entry;
        entry["target"] = WriteObjectRef(binding.target.get(), context);
        entry["component"] = binding.component;
        entry["method"] = binding.method;
        if (binding.hasArg) {
            entry["arg"] = binding.arg.object ? WriteObjectRef(binding.arg.object.get(), context)
                                              : OrderedJson(binding.arg.value);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

void ReadBindings(const Json& json, std::vector<CallbackBinding>& bindings, ReadContext& context) {
    if (!json.is_array()) throw FieldError("a callback list is an array of bindings");
    // Cleared only after the array check, so a value of the wrong shape throws and leaves the old
    // bindings in place. From here on a bad entry is skipped and the rest still load.
    bindings.clear();
    for (const Json& entry : json) {
        if (!entry.is_object() || !entry.contains("method") || !entry["method"].is_string()) {
            context.Warn("callback binding without a method: " + entry.dump());
            continue;
        }
        CallbackBinding binding;
        if (entry.contains("target")) {
            // The cast gives null when the reference resolves to something other than a
            // GameObject, and the entry is then dropped below.
            binding.target = Ref<GameObject>(dynamic_cast<GameObject*>(context.Resolve(
                entry["target"], TypeRegistry::Get<GameObject>(), typeid(GameObject))));
        } else {
            // With no target written, the call goes to the object that holds the list.
            binding.target = Ref<GameObject>(context.holder);
        }
        if (!binding.target) continue;  // already reported by Resolve
        binding.component = entry.value("component", std::string("GameObject"));
        binding.method = entry["method"].get<std::string>();
        if (entry.contains("arg")) {
            binding.hasArg = true;
            const Json& arg = entry["arg"];
            // Only an object with a "ref" or "$ptr" key counts as a reference; other JSON, such as
            // {"x": 1}, is kept as a plain value.
            if (arg.is_object() && (arg.contains("ref") || arg.contains("$ptr"))) {
                binding.arg.object = Ref<Object>(context.Resolve(arg, nullptr, typeid(Object)));
            } else {
                binding.arg.value = arg;
            }
        }
        bindings.push_back(std::move(binding));
    }
}

MethodArg ToMethodArg(bool value) {
    return MethodArg{Json(value), {}};
}
MethodArg ToMethodArg(int value) {
    return MethodArg{Json(value), {}};
}
MethodArg ToMethodArg(float value) {
    // Widening 0.1f directly would put 0.10000000149011612 into the JSON.
    return MethodArg{Json(ShortestDouble(value)), {}};
}
MethodArg ToMethodArg(const std::string& value) {
    return MethodArg{Json(value), {}};
}

}  // namespace detail

}  // namespace quill::platform
