// Base of everything the scene owns: an instance id and a shared life token that handles
// (Ref<T>, signal subscriptions, tween targets) consult to learn that the object is gone.
#pragma once

#include <memory>

namespace quill::platform {

class Object;
class Scene;

// Shared between an object and every handle to it; `object` becomes null when it dies.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    bool IsAlive() const { return life_->object != nullptr; }

protected:
    friend class Scene;
    // Every handle reads null from here on; the memory itself is released later.
    void MarkDead() { life_->object = nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
    int instanceId_;
};

// A non-owning token that answers whether its object still lives; empty tokens are "no owner".
class LifeToken {
public:
    LifeToken() = default;
    explicit LifeToken(const Object* owner) : life_(owner ? owner->Life() : nullptr) {}
    bool HasOwner() const { return life_ != nullptr; }
    bool Alive() const { return !life_ || life_->object != nullptr; }
    const Object* Owner() const { return life_ ? life_->object : nullptr; }

private:
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace quill::platform
