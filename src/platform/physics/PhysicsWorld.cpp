#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace quill::platform {

namespace {
// A body whose bottom sits this far inside a collider's top still lands on it.
constexpr float kRestTolerance = 1e-3f;

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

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
    Entry& entry = entries_.emplace_back();
    entry.collider = collider;
    entry.transform = collider->transform();
    bounds_.emplace_back();
    Refresh(collider->slot_);
    treeDirty_ = true;
}

void PhysicsWorld::Remove(Collider* collider) {
    if (!Registered(collider)) return;
    const int slot = collider->slot_;
    if (slot != colliderCount() - 1) {
        entries_[slot] = std::move(entries_.back());
        bounds_[slot] = bounds_.back();
        entries_[slot].collider->slot_ = slot;
    }
    entries_.pop_back();
    bounds_.pop_back();
    collider->slot_ = -1;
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

void PhysicsWorld::Clear() {
    entries_.clear();
    bounds_.clear();
    bodies_.clear();
    triggers_.Clear();
    tree_ = ShapeTree();
    treeDirty_ = true;
    treeStale_ = false;
}

bool PhysicsWorld::Stale(const Entry& entry) const {
    const size_t depth = entry.chain.size();
    size_t level = 0;
    for (const Transform* t = entry.transform; t; t = t->parent(), ++level) {
        if (level >= depth) return true;
        const LocalPose now{t->localPosition(), t->localRotation(), t->localScale()};
        if (!SameBits(now, entry.chain[level])) return true;
    }
    return level != depth || !SameBits(entry.collider->Params(), entry.params);
}

void PhysicsWorld::Refresh(int index) {
    Entry& entry = entries_[index];
    entry.params = entry.collider->Params();
    entry.chain.clear();
    for (const Transform* t = entry.transform; t; t = t->parent()) {
        entry.chain.push_back({t->localPosition(), t->localRotation(), t->localScale()});
    }
    entry.shape = entry.collider->WorldShape();
    bounds_[index] = entry.shape.bounds();
}

void PhysicsWorld::Sync() {
    bool moved = false;
    const int count = colliderCount();
    for (int i = 0; i < count; ++i) {
        // The transforms are scattered over the heap; asking ahead hides most of the misses.
        if (i + 8 < count) {
            __builtin_prefetch(entries_[i + 8].transform);
            __builtin_prefetch(entries_[i + 8].collider);
            __builtin_prefetch(entries_[i + 8].chain.data());
        }
        if (!Stale(entries_[i])) continue;
        Refresh(i);
        moved = true;
    }
    if (moved && !treeDirty_) {
        tree_.Refit(bounds_);
        treeStale_ = true;
    }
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
    // A refitted tree still answers exactly, but its boxes grow as things move apart.
    if (treeStale_) treeDirty_ = true;
    if (dt > 0.0f) {
        const std::vector<Rigidbody*> bodies = bodies_;
        for (Rigidbody* body : bodies) StepBody(body, dt);
        Sync();
    }
    triggers_.Update(*this);
}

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
        Bounds swept = own;
        swept.Encapsulate(Bounds(own.center + move, own.size()));
        bool found = false;
        float ground = 0.0f;
        ForEachTouching(swept, [&](int index) {
            Collider* other = entries_[index].collider;
            const Bounds& box = bounds_[index];
            const Vector3 lo = box.min(), hi = box.max();
            if (other->isTrigger || hi.y > bottom.y + kRestTolerance) return;
            if (lo.x >= top.x + move.x || hi.x <= bottom.x + move.x) return;
            if (lo.z >= top.z + move.z || hi.z <= bottom.z + move.z) return;
            if (other->attachedRigidbody() == body) return;
            if (!found || hi.y > ground) ground = hi.y;
            found = true;
        });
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
