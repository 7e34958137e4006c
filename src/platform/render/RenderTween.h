// One-line tweens of a light's colour and a camera's field of view. Each tween targets the
// component it animates, so TweenManager::Kill(light) and IsTweening(camera) reach it, and it
// ends quietly once the component is gone. A null component gives an empty handle.
#pragma once

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

class Camera;
class Light;

class RenderTween {
public:
    static Tween LightColor(Light* light, const Color& to, float duration);
    // Degrees, vertical.
    static Tween FieldOfView(Camera* camera, float to, float duration);
};

}  // namespace quill::platform
