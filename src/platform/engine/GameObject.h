// A scene object: name, layer, tag, activation and its components (the Transform first).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace quill::platform {

class Scene;

class GameObject : public Object {
public:
    std::string name;
    int layer = 0;
    std::string tag = "Untagged";

    ~GameObject() override;

    Scene* scene() const { return scene_; }
    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation cascades to children: Awake/OnEnable or OnDisable run for the subtree.
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Destroy was called on this object or one of its parents: it has left the hierarchy
    // that lookups, layout and drawing see, and ends at the end of the frame.
    bool IsDestroyQueued() const;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    // By registered type name; null (and a log line) for unknown or abstract types.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component that is a T (subclasses match).
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        }
        return found;
    }
    // The first component whose registered type is or derives from `typeName`.
    Component* GetComponent(std::string_view typeName) const;

    // This object first, then its children depth first; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject()->template GetComponentInChildren<T>(includeInactive))
                return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform_; t; t = t->parent()) {
            GameObject* object = t->gameObject();
            if (!includeInactive && !object->activeInHierarchy_) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // Named message: every behaviour here that has `method`, if this object is active.
    void SendMessage(std::string_view method, const MethodArg& arg = {});

private:
    friend class Scene;
    friend class ChildList;
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) found.push_back(match);
        }
        for (Transform* child : transform_->children())
            child->gameObject()->CollectInChildren(found, includeInactive);
    }

    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in a scene under active parents
    bool destroyQueued_ = false;
    bool dying_ = false;
    bool held_ = false;  // created while the scene holds activation
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentAt(std::string_view path) const {
    Transform* at = transform()->Find(path);
    return at ? at->gameObject()->template GetComponent<T>() : nullptr;
}

}  // namespace quill::platform
