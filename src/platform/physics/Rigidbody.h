// A body that moves under physics: unless kinematic it falls with Physics::gravity each frame
// and comes to rest on the top of the first solid collider below it. Its colliders (on its
// object and children) make it a body that trigger volumes report.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

class Rigidbody : public Behaviour {
public:
    bool useGravity = true;
    // Moved only by its transform; never falls.
    bool isKinematic = false;
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    float mass = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
