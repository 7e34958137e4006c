// Registration of the engine's own object types.
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

// The strings are the names by which callback bindings find methods, so renaming one breaks scenes
// that use it. Both active flags are registered without a setter; changing the state goes through
// the SetActive method.
QUILL_RECORD(GameObject) {
    type.Property<bool>("activeSelf", &GameObject::activeSelf, nullptr, true)
        .Property<bool>("activeInHierarchy", &GameObject::activeInHierarchy, nullptr, true)
        .Field("name", &GameObject::name)
        .Field("layer", &GameObject::layer)
        .Field("tag", &GameObject::tag)
        .Method("SetActive", &GameObject::SetActive);
}

// Adds no members of its own, but gives Transform and Behaviour a registered base to name.
QUILL_RECORD(Component) {}

QUILL_TYPE(Transform, Component) {
    // Each property goes through the accessor pair rather than a raw field, so a write by name
    // takes the same path as a call from code.
    type.Property<Vector3>("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property<Quaternion>("localRotation", &Transform::localRotation,
                              &Transform::SetLocalRotation)
        .Property<Vector3>("localScale", &Transform::localScale, &Transform::SetLocalScale)
        .Property<Vector3>("localEulerAngles", &Transform::localEulerAngles,
                           &Transform::SetLocalEulerAngles, true)
        .Property<Vector3>("position", &Transform::position, &Transform::SetPosition, true)
        .Property<Vector3>("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles, true)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex);
}

// Writing through SetEnabled lets a change made by name run the lifecycle callbacks, which setting
// the bare flag would miss.
QUILL_TYPE(Behaviour, Component) {
    type.Property<bool>("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

}  // namespace quill::platform
