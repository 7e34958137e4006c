// Turns an object (or another one) about an axis by whole turns: at start, when first seen, or
// when the player walks into its trigger volume; once only.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/tween/LoopType.h"

namespace quill {

class RotateAround : public platform::Behaviour {
public:
    // The layer of the player's body, the only one whose entry starts a triggered rotation.
    static constexpr int kPlayerLayer = 8;

    platform::Ref<platform::Transform> rotateTarget;
    platform::Vector3 initRotation{0.0f, 0.0f, 0.0f};
    platform::Vector3 rotateAxis{0.0f, 0.0f, 1.0f};
    bool randomDir = false;
    float rotateDuration = 3.0f;
    float durationRandom = 0.0f;
    float rotateDegrees = 360.0f;
    bool isRelative = false;
    std::string ease = "Linear";
    int loops = -1;
    platform::LoopType loopType = platform::LoopType::Restart;
    bool onTrigger = false;
    bool onVisible = false;
    bool isActive = false;
    float dir = 1.0f;

    void StartRotation();

    void OnBecameVisible() override;
    void OnTriggerEnter(platform::Collider* other) override;

protected:
    void Start() override;
};

}  // namespace quill
