/*
 * Turns object references into JSON and back, and matches method arguments to the object type a
 * parameter wants. WriteObjectRef emits a path, plus a component type name where needed, or a raw
 * address in pointer mode; Resolve takes either form back to an object. Resolve and
 * ResolveArgObjectImpl share Pick, which goes from a game object to the requested component.
 * Malformed references throw FieldError, while well-formed ones that find nothing log a warning
 * and give null.
 */
#include "platform/engine/FieldCodec.h"

#include <fmt/format.h>

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"

namespace quill::platform {

double ShortestDouble(float value) {
    // Formatting must see the float itself: once widened to double, 0.1f would print as
    // 0.10000000149011612.
    return std::stod(fmt::format("{}", value));
}

void ReadContext::Warn(std::string_view message) const {
    Log::Info("{}: {}: {}", file.empty() ? "(scene)" : file, objectPath.empty() ? "/" : objectPath,
              message);
}

namespace {

// The component of `object` that is a `wanted`, or the object itself when that is asked.
Object* Pick(GameObject* object, const TypeInfo* wanted, std::type_index wantedType,
             const std::string& componentName) {
    // A request for the object itself wins over any component name given.
    if (wantedType == typeid(GameObject) || wantedType == typeid(Object)) return object;
    if (!componentName.empty() && componentName != "GameObject") {
        Component* component = object->GetComponent(componentName);
        // The lookup by name returns only components with a registered type, so TypeOf is not null
        // here.
        if (component && wanted && !TypeRegistry::TypeOf(*component)->IsA(wanted)) return nullptr;
        return component;
    }
    if (wantedType == typeid(Transform)) return object->transform();
    if (!wanted) return nullptr;
    for (auto& component : object->components()) {
        const TypeInfo* type = TypeRegistry::TypeOf(*component);
        if (type && type->IsA(wanted)) return component.get();
    }
    return nullptr;
}

GameObject* OwnerObject(Object* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return component->gameObject();
    return nullptr;
}

}  // namespace

Object* ReadContext::Resolve(const Json& value, const TypeInfo* wanted,
                             std::type_index wantedType) const {
    if (value.is_null()) return nullptr;
    if (value.is_object() && value.contains("$ptr")) {
        if (!pointerRefs)
            throw FieldError("a reference is a path, never an address: " + value.dump());
        auto* pointer = reinterpret_cast<Object*>(value["$ptr"].get<std::uintptr_t>());
        if (remap) {
            auto it = remap->find(pointer);
            // Targets outside the copied subtree have no entry in the map and keep their original
            // address.
            if (it != remap->end()) return it->second;
        }
        return pointer;
    }
    std::string path, componentName;
    if (value.is_string()) {
        path = value.get<std::string>();
    } else if (value.is_object() && value.contains("ref") && value["ref"].is_string()) {
        path = value["ref"].get<std::string>();
        if (value.contains("component") && value["component"].is_string())
            componentName = value["component"].get<std::string>();
    } else {
        throw FieldError("expected a reference { \"ref\": \"/Path\" }, got " + value.dump());
    }
    // Without a holder there is no scene to ask, so the path is looked up in the active one.
    Scene* scene = holder ? holder->scene() : Scene::active();
    GameObject* object = scene ? scene->Find(path, holder) : nullptr;
    if (!object) {
        Warn("reference not found: " + path);
        return nullptr;
    }
    Object* picked = Pick(object, wanted, wantedType, componentName);
    if (!picked) {
        Warn("reference " + path + " has no " +
             (componentName.empty() ? (wanted ? wanted->name : std::string("such component"))
                                    : componentName));
    }
    return picked;
}

OrderedJson WriteObjectRef(const Object* target, const WriteContext& context) {
    // Null and dead targets both become JSON null, which Resolve reads back as null without a
    // warning.
    if (!target || !target->IsAlive()) return nullptr;
    if (context.refs == WriteContext::Refs::Pointers) {
        return OrderedJson{{"$ptr", reinterpret_cast<std::uintptr_t>(target)}};
    }
    auto* object = OwnerObject(const_cast<Object*>(target));
    OrderedJson out{{"ref", Scene::PathOf(object)}};
    // A Transform field needs no component name, since Pick reaches the Transform from the wanted
    // type.
    if (target != object && !dynamic_cast<const Transform*>(target)) {
        if (const TypeInfo* type = TypeRegistry::TypeOf(*target)) out["component"] = type->name;
    }
    return out;
}

void LogArgError(std::string_view method, std::string_view expected, const MethodArg& arg) {
    Log::Info("{}: cannot pass {} as {}", method,
              arg.object ? std::string("an object") : arg.value.dump(), expected);
}

Json ReadArgAsset(const std::string& path) {
    const auto text = Content::ReadText(path);
    if (!text) return nullptr;
    // With exceptions turned off, bad JSON comes back as a discarded value; callers get null for
    // it, just as for a file that cannot be read.
    Json json = Json::parse(*text, nullptr, false);
    return json.is_discarded() ? Json() : json;
}

Object* ResolveArgObjectImpl(const MethodArg& arg, std::type_index type, const TypeInfo* info) {
    Object* target = arg.object.get();
    if (!target) return nullptr;
    GameObject* object = OwnerObject(target);
    if (type == typeid(GameObject) || type == typeid(Object)) return object ? object : target;
    // The passed component is preferred when it fits, because Pick would return the first match on
    // the object, perhaps a different one. A component of another type falls through to Pick and
    // stands for its whole object.
    if (const TypeInfo* own = TypeRegistry::TypeOf(*target); own && info && own->IsA(info))
        return target;
    return object ? Pick(object, info, type, {}) : nullptr;
}

}  // namespace quill::platform
