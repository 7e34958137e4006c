// A water surface's trigger volume: a body of the given layers falling in leaves a copy of
// the splash effect on the surface where it entered.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace quill {

class Water : public platform::Behaviour {
public:
    int affectedBy = 0;
    platform::Ref<platform::Transform> splatFX;

protected:
    void Start() override;
    void OnTriggerEnter(platform::Collider* other) override;
    void OnTriggerExit(platform::Collider* other) override;

private:
    bool Splashes(const platform::Collider* other) const;
    platform::GameObject* PlaceSplash(const platform::Collider* other);

    platform::Ref<platform::Collider> thisCollider;
};

}  // namespace quill
