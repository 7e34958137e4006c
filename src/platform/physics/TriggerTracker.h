// The pairs of a body and a trigger volume that overlap, so that OnTriggerEnter and
// OnTriggerExit reach both objects' behaviours once when a pair starts and once when it ends.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"

namespace quill::platform {

class PhysicsWorld;

class TriggerTracker {
public:
    // Finds this frame's pairs, then sends the exits of pairs that ended and the enters of new
    // ones.
    void Update(PhysicsWorld& world);
    // The collider is leaving the world: its pairs end now, while both sides still exist.
    void End(const Collider* collider, bool notify);
    void Clear() { pairs_.clear(); }

private:
    struct Pair {
        Ref<Collider> first, second;
        // Which sides have been told of the enter: only they hear the exit.
        bool firstTold = false, secondTold = false;
    };
    using Key = std::pair<int, int>;  // instance ids, the smaller first

    static Key KeyOf(const Collider* a, const Collider* b);
    static void Send(Collider* to, Collider* other, bool enter);
    // Each side in turn, as long as the pair lasts: a listener may end it.
    void Begin(const Key& key);
    static void Finish(const Pair& pair);

    std::map<Key, Pair> pairs_;  // ordered, so events go out in the same order every run
};

}  // namespace quill::platform
