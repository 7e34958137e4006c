// Sticks rigidly to another object: its position plus an offset in its own axes, its rotation.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"

namespace quill {

class MatchTransform : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> target;
    // In the target's local axes, turned with it but not scaled.
    platform::Vector3 offset{0.0f, 0.0f, 0.0f};

protected:
    // After the frame's tweens and updates have moved the target.
    void LateUpdate() override;
};

}  // namespace quill
