// The physics module's state for the running scene: the enabled colliders with their world
// shapes cached, the tree over them, the falling bodies and the trigger pairs. Game code uses
// Physics and the components; this is what they share.
#pragma once

#include <array>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsShape.h"
#include "platform/physics/ShapeTree.h"
#include "platform/physics/TriggerTracker.h"

namespace quill::platform {

class Rigidbody;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(Collider* collider);
    // Also ends the collider's trigger pairs, telling both sides unless the scene is ending.
    void Remove(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void Clear();

    // Brings every cached shape up to date with its transform and fields.
    void Sync();
    // Sync unless the game asked for shapes to follow transforms only at the physics step.
    void SyncForQuery();

    int colliderCount() const { return static_cast<int>(entries_.size()); }
    Collider* collider(int index) const { return entries_[index].collider; }
    const PhysicsShape& shape(int index) const { return entries_[index].shape; }
    const Bounds& bounds(int index) const { return bounds_[index]; }
    // In the world: enabled on an active object (the cached shape is valid after a Sync).
    bool Registered(const Collider* collider) const {
        const int slot = collider->slot_;
        return slot >= 0 && slot < colliderCount() && entries_[slot].collider == collider;
    }
    int IndexOf(const Collider* collider) const { return collider->slot_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    // Colliders whose boxes the ray meets, nearer ones first; `visit(index)` returns how far
    // along the ray anything is still wanted.
    template <class Visit>
    void ForEachOnRay(const Ray& ray, float maxDistance, Visit&& visit) {
        EnsureTree();
        tree_.Raycast(ray, maxDistance, visit);
    }
    template <class Visit>
    void ForEachTouching(const Bounds& box, Visit&& visit) {
        EnsureTree();
        tree_.Query(box, visit);
    }

    // One physics step of `dt` seconds: bodies fall and land, then trigger pairs update.
    void Step(float dt);

private:
    struct LocalPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Entry {
        Collider* collider = nullptr;  // removed in the collider's OnDisable, so never stale
        const Transform* transform = nullptr;  // the collider's, for good
        std::array<float, 7> params{};
        std::vector<LocalPose> chain;  // the transform and its ancestors, as last seen
        PhysicsShape shape;
    };

    bool Stale(const Entry& entry) const;
    void Refresh(int index);
    void EnsureTree();
    void StepBody(Rigidbody* body, float dt);
    bool BodyBounds(const Rigidbody* body, Bounds& bounds) const;

    std::vector<Entry> entries_;
    std::vector<Bounds> bounds_;
    ShapeTree tree_;
    bool treeDirty_ = true;
    bool treeStale_ = false;          // refitted since the last build
    std::vector<Rigidbody*> bodies_;  // removed in the body's OnDisable
    TriggerTracker triggers_;
};

}  // namespace quill::platform
