// Hands a material the plane through this object, its up direction as the normal: the material's
// surface is cut away on the side the normal points to (a water line, a reveal).
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Renderer.h"

namespace quill {

class ClippingPlane : public platform::Behaviour {
public:
    static constexpr const char* kPlaneProperty = platform::Material::kClipPlane;

    // The renderer whose own material is cut.
    platform::Ref<platform::Renderer> mat;

protected:
    void Update() override;
};

}  // namespace quill
