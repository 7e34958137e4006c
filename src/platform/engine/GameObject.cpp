/*
 * Changes a scene object's active flag and component list, and passes each change on to its Scene.
 * Adding by type name creates the component and then joins the unique_ptr overload, where
 * ownership and the back pointer are set. Without a scene, changes are only stored.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace quill::platform {

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (scene_ && !dying_) scene_->RefreshActivation({this});
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type || !type->createComponent) {
        Log::Info("AddComponent: no component type {} ({})", typeName, Scene::PathOf(this));
        return nullptr;
    }
    return AddComponent(type->createComponent());
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component || dying_) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Info("AddComponent: {} already has a Transform", Scene::PathOf(this));
        return nullptr;
    }
    Component* raw = component.get();
    // The back pointer must be set before the scene is told, so the component can already reach
    // its object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->ComponentAdded(this, raw);
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (auto& component : components_) {
        const TypeInfo* type = TypeRegistry::TypeOf(*component);
        if (type && type->IsA(typeName)) return component.get();
    }
    return nullptr;
}

// The flag sits only on the object Destroy was called on, so the ancestors are searched too.
bool GameObject::IsDestroyQueued() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (t->gameObject()->destroyQueued_) return true;
    }
    return false;
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    if (!activeInHierarchy_) return;
    // An invoked method may destroy this object or add components: the handle ends the loop, and
    // indexing survives a reallocated vector.
    Ref<GameObject> self(this);
    for (size_t i = 0; i < components_.size() && self; ++i) {
        Component* component = components_[i].get();
        if (!dynamic_cast<Behaviour*>(component)) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*component);
        const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
        if (info) info->invoke(static_cast<Object*>(component), arg);
    }
}

}  // namespace quill::platform
