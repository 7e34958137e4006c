// Something attached to a GameObject: the transform, engine components and behaviours.
#pragma once

#include <string>
#include <string_view>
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
    // The T on the object at `path` below this one (found as Transform::Find finds it), or
    // null when there is no such object or it has no T.
    template <class T>
    T* GetComponentAt(std::string_view path) const;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
};

}  // namespace quill::platform
