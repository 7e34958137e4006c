// Switches the emission of the object's own material on and off from scene wiring: a lamp
// that lights, a sign that goes dark.
#pragma once

#include <memory>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace quill {

class SetMaterialProperty : public platform::Behaviour {
public:
    static constexpr const char* kEmissionKeyword = platform::Material::kEmissionKeyword;

    platform::Ref<platform::Renderer> r;
    platform::Ref<platform::Material> m;

    void ToggleEmmission(bool state);

    // The material as it is now, for reading by name; null before the first frame.
    std::shared_ptr<platform::Material> materialState() const;

protected:
    void Start() override;

private:
    void TakeMaterial();
};

}  // namespace quill
