// Something attached to a GameObject: the transform, engine components and behaviours.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace quill::platform {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
};

}  // namespace quill::platform
