// Tweens one float of the object's own material (its alpha cut-off by default) when the scene
// calls Init: a burn, a dissolve, a fade of a shader value.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"

namespace quill {

class AnimateMaterialProperty : public platform::Behaviour {
public:
    std::string targetProperty = "_Cutoff";
    float targetValue = 0.0f;
    float duration = 1.0f;
    // Empty: the tween library's default ease.
    std::string ease;

    void Init();
};

}  // namespace quill
