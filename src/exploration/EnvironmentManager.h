// The one place through which scripting changes the scene's distance fog and ambient light.
#pragma once

#include "exploration/FogSettings.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"

namespace quill {

class EnvironmentManager : public platform::Behaviour {
public:
    static inline platform::Ref<EnvironmentManager> instance;

    void ToggleFog(bool state);
    void ChangeFogSettings(const FogSettings& settings);
    void SetAmbientLight(platform::Color c);
    // The scene's fog as it is now, to be put back later.
    static FogSettings CurrentFogSettings();

protected:
    void Awake() override;
};

}  // namespace quill
