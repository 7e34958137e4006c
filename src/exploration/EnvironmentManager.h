// The one place through which scripting changes the scene's distance fog and ambient light.
#pragma once

#include <optional>
#include <string>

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
    // What scene callback lists reach as ChangeFogSettings and SetAmbientLight.
    void ChangeFogSettingsByArg(const std::string& objectOrPath);
    void SetAmbientLightByArg(const std::string& color);
    // The scene's fog as it is now, to be put back later.
    static FogSettings CurrentFogSettings();

    // A scene callback list carries one value: the settings as a JSON object, or the path
    // of a settings asset in the content folder. Nothing when it is neither.
    static std::optional<FogSettings> ReadFogSettings(const std::string& objectOrPath);
    // A colour as scene data writes it: [r, g, b, a] or HTML text such as "#1a1c24".
    static std::optional<platform::Color> ReadColor(const std::string& text);

protected:
    void Awake() override;
};

}  // namespace quill
