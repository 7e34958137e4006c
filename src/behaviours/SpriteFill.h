// Scales a sprite once, when it starts, to fill the main camera's orthographic view across,
// down, or both: backdrops that fit any screen shape.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector3.h"

namespace quill {

class SpriteFill : public platform::Behaviour {
public:
    bool fillX = false;
    bool fillY = false;
    float scaleMulti = 1.0f;

    // The scale that fills a view of half-height `orthographicSize` on a screen of `screen`
    // pixels with a sprite of `spriteSize` units, from the scale it has now; false (and no
    // scale) when a size it divides by is zero.
    static bool FillScale(platform::Vector2 spriteSize, float orthographicSize,
                          platform::Vector2 screen, platform::Vector3 current, bool fillX,
                          bool fillY, float scaleMulti, platform::Vector3& scale);

protected:
    void Start() override;
};

}  // namespace quill
