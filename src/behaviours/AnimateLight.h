// Flickers a light: a burst of quick swells from its base intensity up to a peak and back,
// then a rest of `interval` seconds, for as long as the object lives.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Light.h"
#include "platform/tween/Tween.h"

namespace quill {

class AnimateLight : public platform::Behaviour {
public:
    // Legs of a burst when `loops` asks for none or endless ones: up to the peak and back.
    static constexpr int kDefaultLegs = 2;

    float intesity = 1.0f;
    float interval = 1.0f;
    float duration = 1.0f;
    int loops = -1;
    std::string ease = "InOutBounce";
    platform::Ref<platform::Light> thisLight;

    void Animate();

    // The legs of one burst: `loops`, or kDefaultLegs when that is 0 or below, so that every
    // burst ends and has legs of a positive length.
    static int BurstLegs(int loops);

protected:
    void Start() override;

private:
    platform::Tween burst_;
    float baseIntensity_ = 0.0f;
};

}  // namespace quill
