// Fades the colour of a sprite, a UI image and a UI text on the object back and forth towards
// one colour, from the first frame on.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/math/Color.h"

namespace quill {

class AnimateColor : public platform::Behaviour {
public:
    float duration = 1.0f;
    platform::Color targetColor = platform::Color::white;
    // Empty: the tween library's default ease.
    std::string ease;
    int loops = -1;
    bool from = true;

protected:
    void Start() override;
};

}  // namespace quill
