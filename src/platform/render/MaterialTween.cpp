/*
 * Builds tweens from a getter and a setter that reach the material through a Ref captured by
 * value, never through the raw pointer. When that Ref tests false, the getter gives a fixed
 * fallback and the setter does nothing. The main-colour overload only picks the property name and
 * passes on to the named one.
 */
#include "platform/render/MaterialTween.h"

#include "platform/engine/Ref.h"

namespace quill::platform {

Tween MaterialTween::ColorTo(Material* material, const Color& to, float duration) {
    return ColorTo(material, Material::kColor, to, duration);
}

Tween MaterialTween::ColorTo(Material* material, const std::string& name, const Color& to,
                             float duration) {
    if (!material) return {};
    const Ref<Material> ref(material);
    // The name is captured by value because the callbacks outlive this call, while the caller's
    // string may not.
    return Tween::To<Color>([ref, name] { return ref ? ref->GetColor(name) : Color::clear; },
                            [ref, name](const Color& value) {
                                if (ref) ref->SetColor(name, value);
                            },
                            to, duration)
        .SetTarget(material);
}

Tween MaterialTween::FadeTo(Material* material, float alpha, float duration) {
    if (!material) return {};
    const Ref<Material> ref(material);
    return Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                            [ref](const float& value) {
                                // Only the alpha is written, so red, green and blue keep whatever
                                // other code gives them during the fade.
                                if (ref) ref->color.a = value;
                            },
                            alpha, duration)
        .SetTarget(material);
}

Tween MaterialTween::FloatTo(Material* material, const std::string& name, float to,
                             float duration) {
    if (!material) return {};
    const Ref<Material> ref(material);
    return Tween::To<float>([ref, name] { return ref ? ref->GetFloat(name) : 0.0f; },
                            [ref, name](const float& value) {
                                if (ref) ref->SetFloat(name, value);
                            },
                            to, duration)
        .SetTarget(material);
}

}  // namespace quill::platform
