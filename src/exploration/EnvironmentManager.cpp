#include "exploration/EnvironmentManager.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/RenderSettings.h"

namespace quill {

using namespace platform;

// Scene callback lists pass the settings inline or as the path of a settings asset, and the
// colour as [r, g, b, a] or HTML text; the engine decodes both.
QUILL_TYPE(EnvironmentManager, Behaviour) {
    type.Method("ToggleFog", &EnvironmentManager::ToggleFog)
        .Method("ChangeFogSettings", &EnvironmentManager::ChangeFogSettings)
        .Method("SetAmbientLight", &EnvironmentManager::SetAmbientLight);
}

void EnvironmentManager::Awake() {
    instance = this;
}

void EnvironmentManager::ToggleFog(bool state) {
    RenderSettings::fog = state;
}

// The fog mode stays the scene's own; start and end show in linear fog.
void EnvironmentManager::ChangeFogSettings(const FogSettings& settings) {
    RenderSettings::fog = settings.fog;
    RenderSettings::fogColor = settings.fogColor;
    RenderSettings::fogStartDistance = settings.fogStart;
    RenderSettings::fogEndDistance = settings.fogEnd;
}

void EnvironmentManager::SetAmbientLight(Color c) {
    RenderSettings::ambientLight = c;
}

FogSettings EnvironmentManager::CurrentFogSettings() {
    return {RenderSettings::fog, RenderSettings::fogColor, RenderSettings::fogStartDistance,
            RenderSettings::fogEndDistance};
}

}  // namespace quill
