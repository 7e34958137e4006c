/*
 * Hides objects queued for destruction by testing their flag during each walk, leaving the
 * underlying vector untouched. Counting and indexing therefore take time linear in the number of
 * children.
 */
#include "platform/engine/ChildList.h"

#include "platform/engine/GameObject.h"

namespace quill::platform {

bool ChildList::Queued(const Transform* transform) {
    return transform->gameObject()->destroyQueued_;
}

void ChildList::Iterator::SkipQueued() {
    while (at_ != end_ && Queued(*at_)) ++at_;
}

std::size_t ChildList::size() const {
    std::size_t count = 0;
    for (Transform* child : *all_) count += Queued(child) ? 0 : 1;
    return count;
}

// The index counts unqueued children only: with A queued in A, B, C, index 1 gives C.
Transform* ChildList::operator[](std::size_t index) const {
    for (Transform* child : *all_) {
        if (Queued(child)) continue;
        if (index == 0) return child;
        --index;
    }
    return nullptr;
}

Transform* ChildList::back() const {
    for (auto it = all_->rbegin(); it != all_->rend(); ++it) {
        if (!Queued(*it)) return *it;
    }
    return nullptr;
}

}  // namespace quill::platform
