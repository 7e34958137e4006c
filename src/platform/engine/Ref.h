// A handle to a scene object or component that reads as null once its target is destroyed,
// the way level scripts expect gone objects to behave.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/engine/Object.h"

namespace quill::platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->Life() : nullptr), ptr_(target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    // A template, so that any pointer binds exactly and this wins over comparing through
    // operator T*: against a `const T*` parameter clang finds the two equally good.
    template <class U>
    requires std::equality_comparable_with<T*, U*>
    bool operator==(U* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

// Downcast a handle; null when the target is gone or of another type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.get()));
}

}  // namespace quill::platform
