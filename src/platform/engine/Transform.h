// Position, rotation and scale of a GameObject and its place in the hierarchy: parent,
// ordered children, slash-path look-up (inactive objects included). Children handed to
// Destroy are left out of the children, their count, the sibling indices and every look-up
// from the moment Destroy is called; they keep their parent until they end.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/ChildList.h"
#include "platform/engine/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

class Transform : public Component {
public:
    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children().size()); }
    // Null for an index out of range.
    Transform* GetChild(int index) const;
    ChildList children() const { return ChildList(children_); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // "a/b/c" below this transform; each part may be "#N" (child N, "#-1" the last).
    Transform* Find(std::string_view path) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position) {
        localPosition_ = position;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = rotation;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        Moved();
    }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    enum class Space { Self, World };
    void Translate(const Vector3& translation, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    // Turns by `angle` degrees about the world axis `axis` through the world point `point`: the
    // position swings round the point and the rotation turns with it. A zero axis does nothing.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);

    // A cache of world poses (the physics world's shapes) watches the transforms it copied
    // from: each watched transform that moves, by its own setters or with an ancestor, is
    // listed once until the cache takes the list, so it can refresh only what moved.
    // Counted: every Watch is matched by one Unwatch.
    void Watch();
    void Unwatch();
    // Hands over the watched transforms moved since the last call (replacing `moved`).
    static void TakeMoved(std::vector<Transform*>& moved);

    ~Transform() override;

private:
    friend class Scene;
    friend class GameObject;
    void DetachFromParent();
    void AttachTo(Transform* parent, int index);
    // Cheap for the many transforms nothing watches (UI, cameras): one test.
    void Moved() {
        if (watchedBelow_ > 0) ListMoved();
    }
    void ListMoved();
    void AddWatched(int count);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_{1, 1, 1};
    int watchers_ = 0;      // Watch calls on this transform not yet undone
    int watchedBelow_ = 0;  // watchers_ of this transform and all its descendants
    int listedAt_ = -1;     // index in the moved list while listed
};

}  // namespace quill::platform
