/*
 * Caches the world shape and box of each registered collider in two parallel arrays; a collider's
 * slot_ is its index in both and also the item number the tree reports. Moves and field changes
 * only queue a collider, and Sync then refreshes the queued ones. Adding or removing a collider
 * marks the tree for a rebuild, which waits until a query needs it. A step syncs, moves the
 * bodies, syncs again and updates the trigger pairs last, so that these see where the bodies ended
 * up.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace quill::platform {

namespace {
// A body whose bottom sits this far inside a collider's top still lands on it.
constexpr float kRestTolerance = 1e-3f;

bool SceneRunning(const Collider* collider) {
    return Engine::scene() && collider->gameObject()->scene() == Engine::scene();
}
}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

void PhysicsWorld::Add(Collider* collider) {
    if (Registered(collider)) return;
    collider->slot_ = colliderCount();
    collider->queued_ = false;
    entries_.push_back({collider, {}});
    bounds_.emplace_back();
    collider->transform()->Watch();
    Refresh(collider->slot_);
    treeDirty_ = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    if (!Registered(collider)) return;
    const int slot = collider->slot_;
    // The last entry fills the gap to keep slots dense: of slots 0 to 4, removing 1 moves 4 into 1
    // and rewrites that collider's slot_.
    if (slot != colliderCount() - 1) {
        entries_[slot] = std::move(entries_.back());
        bounds_[slot] = bounds_.back();
        entries_[slot].collider->slot_ = slot;
    }
    entries_.pop_back();
    bounds_.pop_back();
    collider->slot_ = -1;
    collider->transform()->Unwatch();
    // Sync indexes with slot_ unchecked, so a collider whose slot is now -1 must not stay queued.
    if (collider->queued_) {
        std::erase(queue_, collider);
        collider->queued_ = false;
    }
    treeDirty_ = true;
    // A scene being torn down tells no one: its objects are going away together.
    triggers_.End(collider, SceneRunning(collider));
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (std::find(bodies_.begin(), bodies_.end(), body) == bodies_.end()) bodies_.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    std::erase(bodies_, body);
}

// At the end of a scene, when every collider has already left in its OnDisable.
void PhysicsWorld::Clear() {
    entries_.clear();
    queue_.clear();
    bounds_.clear();
    bodies_.clear();
    triggers_.Clear();
    tree_ = ShapeTree();
    treeDirty_ = true;
    treeStale_ = false;
}

void PhysicsWorld::Queue(Collider* collider) {
    if (collider->queued_ || !Registered(collider)) return;
    collider->queued_ = true;
    queue_.push_back(collider);
}

// A moved transform's object may carry several colliders or none; Queue drops those not registered
// and those already waiting.
void PhysicsWorld::QueueMoved() {
    Transform::TakeMoved(moved_);
    for (Transform* transform : moved_) {
        for (auto& component : transform->gameObject()->components()) {
            if (auto* collider = dynamic_cast<Collider*>(component.get())) Queue(collider);
        }
    }
}

void PhysicsWorld::Refresh(int index) {
    Entry& entry = entries_[index];
    entry.shape = entry.collider->WorldShape();
    bounds_[index] = entry.shape.bounds();
}

void PhysicsWorld::Sync() {
    QueueMoved();
    if (queue_.empty()) return;
    for (Collider* collider : queue_) {
        collider->queued_ = false;
        Refresh(collider->slot_);
        // A tree about to be rebuilt reads the new boxes anyway.
        if (!treeDirty_) tree_.Update(collider->slot_, bounds_);
    }
    queue_.clear();
    // In-place updates keep the old partition, so the next Step asks for a fresh build.
    if (!treeDirty_) treeStale_ = true;
}

void PhysicsWorld::SyncForQuery() {
    if (Physics::autoSyncTransforms) Sync();
}

void PhysicsWorld::EnsureTree() {
    if (!treeDirty_) return;
    tree_.Build(bounds_);
    treeDirty_ = false;
    treeStale_ = false;
}

void PhysicsWorld::Step(float dt) {
    Sync();
    // An updated tree still answers exactly, but its nodes grow as things move apart.
    if (treeStale_) treeDirty_ = true;
    if (dt > 0.0f) {
        const std::vector<Rigidbody*> bodies = bodies_;
        // StepBody does not sync, so the bodies are tested against boxes cached before this loop,
        // not against each other's new positions.
        for (Rigidbody* body : bodies) StepBody(body, dt);
        Sync();
    }
    triggers_.Update(*this);
}

// Joins the boxes of the body's own solid colliders, leaving out triggers and colliders attached
// to another body further down. Returns false, with bounds untouched, when there are none; such a
// body falls without landing.
bool PhysicsWorld::BodyBounds(const Rigidbody* body, Bounds& bounds) const {
    bool any = false;
    for (Collider* collider : body->GetComponentsInChildren<Collider>()) {
        if (collider->isTrigger || !Registered(collider)) continue;
        if (collider->attachedRigidbody() != body) continue;
        const Bounds& own = bounds_[collider->slot_];
        if (any) {
            bounds.Encapsulate(own);
        } else {
            bounds = own;
            any = true;
        }
    }
    return any;
}

void PhysicsWorld::StepBody(Rigidbody* body, float dt) {
    if (body->isKinematic) return;
    if (body->useGravity) body->velocity += Physics::gravity * dt;
    Vector3 move = body->velocity * dt;
    Bounds own;
    if (move.y < 0.0f && BodyBounds(body, own)) {
        // The highest solid top below the body's bottom within the footprint it moves over.
        const Vector3 bottom = own.min(), top = own.max();
        // Covers both the start and the end box, so a thin floor between them is still found in a
        // fast fall.
        Bounds swept = own;
        swept.Encapsulate(Bounds(own.center + move, own.size()));
        bool found = false;
        float ground = 0.0f;
        ForEachTouching(swept, [&](int index) {
            Collider* other = entries_[index].collider;
            const Bounds& box = bounds_[index];
            const Vector3 lo = box.min(), hi = box.max();
            // A top higher than the tolerance allows is a wall or ceiling, not ground: with the
            // bottom at 1, a top at 1.0005 counts and one at 1.002 does not.
            if (other->isTrigger || hi.y > bottom.y + kRestTolerance) return;
            // The footprint is taken at the end of the move, and a box that only shares an edge
            // with it gives no support.
            if (lo.x >= top.x + move.x || hi.x <= bottom.x + move.x) return;
            if (lo.z >= top.z + move.z || hi.z <= bottom.z + move.z) return;
            if (other->attachedRigidbody() == body) return;
            if (!found || hi.y > ground) ground = hi.y;
            found = true;
        });
        // With the bottom at 2, a move of -0.5 and ground at 1.8, the body would reach 1.5, so the
        // move is cut to -0.2.
        if (found && bottom.y + move.y <= ground) {
            move.y = ground - bottom.y;
            body->velocity = Vector3::zero;
        }
    }
    // Writing an unchanged position back would still mark the body's colliders as moved.
    if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) return;
    Transform* t = body->transform();
    t->SetPosition(t->position() + move);
}

}  // namespace quill::platform
