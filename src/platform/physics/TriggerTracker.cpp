/*
 * Finds the trigger pairs that overlap now, compares them with those kept in pairs_, and sends
 * exit events for the ones that ended before enter events for the new ones. Handlers can change
 * colliders and pairs while events are being sent, so pairs are held through handles and looked up
 * again between calls. Update reads cached shapes and therefore needs a Sync before it.
 */
#include "platform/physics/TriggerTracker.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace quill::platform {

// Ordering the ids gives one key whichever side finds the pair: 7 with 3 and 3 with 7 both become
// {3, 7}.
TriggerTracker::Key TriggerTracker::KeyOf(const Collider* a, const Collider* b) {
    const int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

void TriggerTracker::Update(PhysicsWorld& world) {
    // A pair is a trigger and another collider, one of them moving with a body, not both with
    // the same one.
    std::map<Key, Pair> current;
    for (Rigidbody* body : world.bodies()) {
        for (Collider* collider : body->GetComponentsInChildren<Collider>()) {
            // A collider under a nested body is left to that body's own turn.
            if (!world.Registered(collider) || collider->attachedRigidbody() != body) continue;
            const int index = world.IndexOf(collider);
            const PhysicsShape& shape = world.shape(index);
            world.ForEachTouching(world.bounds(index), [&](int otherIndex) {
                Collider* other = world.collider(otherIndex);
                if (other == collider || !(collider->isTrigger || other->isTrigger)) return;
                if (!shape.Overlaps(world.shape(otherIndex))) return;
                if (other->attachedRigidbody() == body) return;
                const Key key = KeyOf(collider, other);
                // When both colliders move with bodies, the pair turns up once from each side.
                if (current.contains(key)) return;
                Pair pair{collider, other};
                // Keeps first and second in the same order as the key's ids.
                if (other->GetInstanceID() < collider->GetInstanceID())
                    std::swap(pair.first, pair.second);
                current.emplace(key, std::move(pair));
            });
        }
    }

    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (current.contains(it->first)) {
            ++it;
            continue;
        }
        // Leaves pairs_ before any handler runs, so an End called from a handler cannot finish the
        // same pair twice.
        ended.push_back(std::move(it->second));
        it = pairs_.erase(it);
    }
    // Behaviours may switch colliders off or destroy them while hearing of a pair, so each
    // event is checked against what is left at that moment.
    for (const Pair& pair : ended) Finish(pair);
    for (auto& [key, pair] : current) {
        if (pairs_.contains(key) || !pair.first || !pair.second) continue;
        if (!world.Registered(pair.first) || !world.Registered(pair.second)) continue;
        // Stored before Begin, which looks it up by key and where a handler may already end it.
        pairs_.emplace(key, pair);
        Begin(key);
    }
}

void TriggerTracker::End(const Collider* collider, bool notify) {
    std::vector<Pair> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.first != collider && it->second.second != collider) {
            ++it;
            continue;
        }
        ended.push_back(std::move(it->second));
        it = pairs_.erase(it);
    }
    // The pairs are forgotten either way; only the exit events depend on notify.
    if (!notify) return;
    for (const Pair& pair : ended) Finish(pair);
}

void TriggerTracker::Begin(const Key& key) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    it->second.firstTold = true;
    // A copy, because a handler may erase the entry during Send; the second side is then told only
    // if the pair is still there.
    const Pair pair = it->second;
    Send(pair.first, pair.second, true);
    it = pairs_.find(key);
    if (it == pairs_.end()) return;
    it->second.secondTold = true;
    Send(pair.second, pair.first, true);
}

void TriggerTracker::Finish(const Pair& pair) {
    // A side that was not told of the enter gets no exit. The handles are tested again for the
    // second side, as the first one's handlers may have destroyed a collider.
    if (pair.firstTold && pair.first && pair.second) Send(pair.first, pair.second, false);
    if (pair.secondTold && pair.first && pair.second) Send(pair.second, pair.first, false);
}

// Every behaviour of the object hears it, enabled or not, so that one can switch itself on
// in response.
void TriggerTracker::Send(Collider* to, Collider* other, bool enter) {
    if (!to || !other) return;
    const Ref<Collider> otherAlive(other);
    // Collected before any call, so that handlers may add or remove components without disturbing
    // the loop over them.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& component : to->gameObject()->components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()))
            receivers.emplace_back(behaviour);
    }
    for (auto& receiver : receivers) {
        if (!otherAlive) return;
        if (!receiver) continue;
        if (enter) {
            receiver->OnTriggerEnter(other);
        } else {
            receiver->OnTriggerExit(other);
        }
    }
}

}  // namespace quill::platform
