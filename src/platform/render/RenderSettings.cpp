/*
 * Ties the type's fields to static members, so two components in one scene write the same values
 * and the later write stands. The hooks are added during static initialisation, before any scene
 * can end.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::AddSceneEndHook([] { RenderSettings::Reset(); });
    Engine::AddAppResetHook([] { RenderSettings::Reset(); });
    return true;
}();
}  // namespace

QUILL_TYPE(RenderSettings, Behaviour) {
    type.StaticField("fog", &RenderSettings::fog)
        .StaticField("fogColor", &RenderSettings::fogColor)
        .StaticField("fogMode", &RenderSettings::fogMode)
        .StaticField("fogDensity", &RenderSettings::fogDensity)
        .StaticField("fogStartDistance", &RenderSettings::fogStartDistance)
        .StaticField("fogEndDistance", &RenderSettings::fogEndDistance)
        .StaticField("ambientLight", &RenderSettings::ambientLight);
}

// These values repeat the initialisers in the header. Change both together, or the first scene
// starts with other defaults than those after a reset.
void RenderSettings::Reset() {
    fog = false;
    fogColor = {0.5f, 0.5f, 0.5f, 1.0f};
    fogMode = FogMode::exponentialSquared;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};
}

}  // namespace quill::platform
