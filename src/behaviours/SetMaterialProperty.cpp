/*
 * Fetches the renderer's material once, on Start or on the first toggle, whichever comes first,
 * and switches its emission keyword.
 */
#include "behaviours/SetMaterialProperty.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(SetMaterialProperty, Behaviour) {
    type.Field("r", &SetMaterialProperty::r)
        .Property<std::shared_ptr<Material>>("m", &SetMaterialProperty::materialState, nullptr,
                                             true)
        .Method("ToggleEmmission", &SetMaterialProperty::ToggleEmmission);
}

// Hands out a clone, so a reader cannot alter the live material through it.
std::shared_ptr<Material> SetMaterialProperty::materialState() const {
    return m ? m->Clone() : nullptr;
}

void SetMaterialProperty::Start() {
    TakeMaterial();
}

// Wiring may switch the emission of an object that has not started yet (a hidden level).
void SetMaterialProperty::TakeMaterial() {
    // Makes repeated calls harmless: a material already held is kept, and a renderer named by the
    // scene wins over the object's own.
    if (m) return;
    if (!r) r = GetComponent<Renderer>();
    if (r) m = r->material();
}

void SetMaterialProperty::ToggleEmmission(bool state) {
    TakeMaterial();
    // Without a renderer there is no material, and the toggle does nothing.
    if (!m) return;
    if (state)
        m->EnableKeyword(kEmissionKeyword);
    else
        m->DisableKeyword(kEmissionKeyword);
}

}  // namespace quill
