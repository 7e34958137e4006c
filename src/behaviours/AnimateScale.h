// Pulses an object's scale in X and Y back and forth: at start when asked, and again each time a
// camera starts seeing it. A new start replaces the running pulse from the object's own scale,
// so coming back into view neither stacks pulses nor lets the scale drift.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace quill {

class AnimateScale : public platform::Behaviour {
public:
    platform::Vector3 initScale{1.0f, 1.0f, 1.0f};
    platform::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    float duration = 1.0f;
    float durationRandom = 0.0f;
    float delay = 0.0f;
    int loops = -1;
    bool from = false;
    bool isRelative = false;
    std::string ease = "OutQuad";
    bool independantUpdate = false;
    bool onStart = false;
    platform::Ref<platform::Behaviour> activateOther;

    void StartAnimation();
    void Complete();

    void OnBecameVisible() override;

protected:
    void Start() override;

private:
    platform::Tween tween_;
    platform::Vector3 restScale_{1.0f, 1.0f, 1.0f};
    bool rested_ = false;
};

}  // namespace quill
