/*
 * Sends vibration presets to the current backend and translates between presets and their names
 * through one table. The backend is created on first use and never null, so Play needs no check.
 */
#include "platform/services/Haptics.h"

#include <array>
#include <utility>

#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

// Keep the count equal to the number of rows: a surplus row would be zero-filled and make
// PresetNamed answer an empty name with SoftImpact.
constexpr std::array<std::pair<HapticPreset, std::string_view>, 4> kNames = {{
    {HapticPreset::SoftImpact, "Soft"},
    {HapticPreset::MediumImpact, "Medium"},
    {HapticPreset::HeavyImpact, "Heavy"},
    {HapticPreset::Warning, "Warning"},
}};

class HeadlessHaptics : public Haptics::Backend {
public:
    void Play(HapticPreset preset) override {
        Recorder::Record("haptic", Haptics::PresetName(preset));
    }
};

std::unique_ptr<Haptics::Backend>& current() {
    static std::unique_ptr<Haptics::Backend> backend = std::make_unique<HeadlessHaptics>();
    return backend;
}

}  // namespace

void Haptics::Play(HapticPreset preset) {
    current()->Play(preset);
}

std::string_view Haptics::PresetName(HapticPreset preset) {
    for (const auto& [member, name] : kNames) {
        if (member == preset) return name;
    }
    // An enum value without a row gives an empty view.
    return {};
}

std::optional<HapticPreset> Haptics::PresetNamed(std::string_view name) {
    for (const auto& [member, presetName] : kNames) {
        if (presetName == name) return member;
    }
    return std::nullopt;
}

void Haptics::SetBackend(std::unique_ptr<Backend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<HeadlessHaptics>();
}

}  // namespace quill::platform
