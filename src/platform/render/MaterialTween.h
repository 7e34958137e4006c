// One-line tweens of a material's colours and floats. Each tween targets the material, so
// TweenManager::Kill(material) and IsTweening(material) reach it, and it ends quietly once the
// material is gone. A null material gives an empty handle.
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

class MaterialTween {
public:
    // The main colour, or the colour property `name` ("_EmissionColor", "_Emissive").
    static Tween ColorTo(Material* material, const Color& to, float duration);
    static Tween ColorTo(Material* material, const std::string& name, const Color& to,
                         float duration);
    // The alpha of the main colour alone.
    static Tween FadeTo(Material* material, float alpha, float duration);
    static Tween FloatTo(Material* material, const std::string& name, float to, float duration);
};

}  // namespace quill::platform
