// The device's vibration patterns, played through the platform's backend (headless records
// each preset by name, kind "haptic").
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace quill::platform {

enum class HapticPreset { SoftImpact, MediumImpact, HeavyImpact, Warning };

class Haptics {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Play(HapticPreset preset) = 0;
    };

    static void Play(HapticPreset preset);

    // "Soft", "Medium", "Heavy", "Warning".
    static std::string_view PresetName(HapticPreset preset);
    // The preset of that exact (case-sensitive) name; nothing for any other.
    static std::optional<HapticPreset> PresetNamed(std::string_view name);

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
};

}  // namespace quill::platform
