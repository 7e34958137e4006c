/*
 * Animates one public field of a light or a camera through callbacks that hold a Ref by value. The
 * raw pointer is used only while the tween is built; afterwards each callback tests its Ref first.
 */
#include "platform/render/RenderTween.h"

#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace quill::platform {

Tween RenderTween::LightColor(Light* light, const Color& to, float duration) {
    if (!light) return {};
    const Ref<Light> ref(light);
    // Black is only the fallback for a light that is gone; a live light supplies its current
    // colour.
    return Tween::To<Color>([ref] { return ref ? ref->color : Color::black; },
                            [ref](const Color& value) {
                                if (ref) ref->color = value;
                            },
                            to, duration)
        .SetTarget(light);
}

Tween RenderTween::FieldOfView(Camera* camera, float to, float duration) {
    if (!camera) return {};
    const Ref<Camera> ref(camera);
    return Tween::To<float>([ref] { return ref ? ref->fieldOfView : 0.0f; },
                            [ref](const float& value) {
                                if (ref) ref->fieldOfView = value;
                            },
                            to, duration)
        .SetTarget(camera);
}

}  // namespace quill::platform
