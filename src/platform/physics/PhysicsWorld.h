// The physics module's state for the running scene: the enabled colliders with their world
// shapes cached, the tree over them, the falling bodies and the trigger pairs. Game code uses
// Physics and the components; this is what they share. A cached shape is refreshed only when
// its transform (or an ancestor) moved or one of its fields was set: transforms report moves
// to their watchers, collider setters queue the collider.
#pragma once

#include <vector>

#include "platform/math/Bounds.h"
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

    // Brings every cached shape up to date with its transform and fields: refreshes the
    // colliders whose transforms moved or whose fields were set since the last Sync.
    void Sync();
    // The collider's shape fields changed (no effect unless it is in the world).
    void Queue(Collider* collider);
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
    struct Entry {
        Collider* collider = nullptr;  // removed in the collider's OnDisable, so never stale
        PhysicsShape shape;
    };

    void Refresh(int index);
    void QueueMoved();
    void EnsureTree();
    void StepBody(Rigidbody* body, float dt);
    bool BodyBounds(const Rigidbody* body, Bounds& bounds) const;

    std::vector<Entry> entries_;
    std::vector<Bounds> bounds_;
    std::vector<Collider*> queue_;   // registered colliders whose shapes are out of date
    std::vector<Transform*> moved_;  // reused for the transforms' moved lists
    ShapeTree tree_;
    bool treeDirty_ = true;
    bool treeStale_ = false;          // updated in place since the last build
    std::vector<Rigidbody*> bodies_;  // removed in the body's OnDisable
    TriggerTracker triggers_;
};

}  // namespace quill::platform
