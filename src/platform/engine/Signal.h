// A list of subscribers called in subscription order. Dispatch works on a snapshot, so
// subscribing or unsubscribing while it runs is safe; subscribers whose owner object is
// destroyed are dropped, so a scene reload never calls into a dead object.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace quill::platform {

// Keeps subscriptions as shared slots and calls the live ones in order. Both forms of Subscribe
// end in Add; unsubscribing marks slots as removed and then prunes the list. Invoke runs over a
// copy of the list that shares the slots, so it sees a mark made midway, while a slot added midway
// waits for a later Invoke.
template <class... Args>
class Signal {
public:
    // Returns an id for Unsubscribe(id).
    int Subscribe(const Object* owner, std::function<void(Args...)> call) {
        // The empty key matches no method, so a plain function can be removed by id or by owner
        // only.
        return Add(owner, std::move(call), {});
    }
    template <class T>
    int Subscribe(T* owner, void (T::*method)(Args...)) {
        // The lambda holds a bare owner pointer; the Alive check that Invoke makes before each
        // call is what keeps it from being used too late.
        return Add(
            owner, [owner, method](Args... args) { (owner->*method)(args...); }, KeyOf(method));
    }
    void Unsubscribe(int id) {
        for (auto& slot : slots_) {
            if (slot->id == id) slot->removed = true;
        }
        Prune();
    }
    // Every subscription of `owner`.
    void Unsubscribe(const Object* owner) {
        for (auto& slot : slots_) {
            if (slot->ownerPointer == owner) slot->removed = true;
        }
        Prune();
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const Key key = KeyOf(method);
        for (auto& slot : slots_) {
            if (slot->ownerPointer == owner && slot->key == key) slot->removed = true;
        }
        Prune();
    }

    void Invoke(Args... args) {
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            // Checked at each slot's turn, so a subscriber that an earlier one removed or
            // destroyed is passed over.
            if (slot->removed || !slot->owner.Alive()) continue;
            // The arguments are not moved, because the next subscribers need them too.
            slot->call(args...);
        }
        Prune();
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& slot : slots_) n += !slot->removed && slot->owner.Alive() ? 1 : 0;
        return n;
    }
    void Clear() {
        // Emptying the list alone would not stop a running Invoke, whose copy still holds the
        // slots; the mark does.
        for (auto& slot : slots_) slot->removed = true;
        slots_.clear();
    }

private:
    using Key = std::vector<unsigned char>;
    struct Slot {
        int id;
        LifeToken owner;
        const Object* ownerPointer;
        Key key;
        std::function<void(Args...)> call;
        bool removed = false;
    };

    // Method pointers of different classes have different types; as raw bytes they fit in one kind
    // of slot and can be compared.
    template <class M>
    static Key KeyOf(M method) {
        Key key(sizeof(M));
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    int Add(const Object* owner, std::function<void(Args...)> call, Key key) {
        auto slot = std::make_shared<Slot>(
            Slot{nextId_, LifeToken(owner), owner, std::move(key), std::move(call)});
        slots_.push_back(std::move(slot));
        // Clear does not reset the counter, so an old id cannot hit a later subscription.
        return nextId_++;
    }

    void Prune() {
        std::erase_if(
            slots_, [](const std::shared_ptr<Slot>& s) { return s->removed || !s->owner.Alive(); });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int nextId_ = 1;
};

}  // namespace quill::platform
