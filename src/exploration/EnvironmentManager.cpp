#include "exploration/EnvironmentManager.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Content.h"
#include "platform/services/JsonRecord.h"

namespace quill {

using namespace platform;

QUILL_TYPE(EnvironmentManager, Behaviour) {
    type.Method("ToggleFog", &EnvironmentManager::ToggleFog)
        .Method("ChangeFogSettings", &EnvironmentManager::ChangeFogSettingsByArg)
        .Method("SetAmbientLight", &EnvironmentManager::SetAmbientLightByArg);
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

std::optional<FogSettings> EnvironmentManager::ReadFogSettings(const std::string& objectOrPath) {
    const bool isInline = objectOrPath.find('{') != std::string::npos;
    const std::optional<std::string> text =
        isInline ? std::optional<std::string>(objectOrPath) : Content::ReadText(objectOrPath);
    if (!text) return std::nullopt;
    std::string error;
    auto settings = JsonRecord::Read<FogSettings>(*text, &error);
    if (!settings) return std::nullopt;
    return settings;
}

std::optional<Color> EnvironmentManager::ReadColor(const std::string& text) {
    try {
        const Json json = text.find('[') != std::string::npos ? Json::parse(text) : Json(text);
        return json.get<Color>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void EnvironmentManager::ChangeFogSettingsByArg(const std::string& objectOrPath) {
    const auto settings = ReadFogSettings(objectOrPath);
    if (!settings) {
        Log::Info("EnvironmentManager: no fog settings in {}", objectOrPath);
        return;
    }
    ChangeFogSettings(*settings);
}

void EnvironmentManager::SetAmbientLightByArg(const std::string& color) {
    const auto parsed = ReadColor(color);
    if (!parsed) {
        Log::Info("EnvironmentManager: {} is not a colour", color);
        return;
    }
    SetAmbientLight(*parsed);
}

}  // namespace quill
