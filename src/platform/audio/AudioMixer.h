// The game's one mixer: each group of sources has an exposed volume parameter in decibels,
// which the player's options turn between full and silent.
#pragma once

#include <string_view>

#include "platform/engine/FieldCodec.h"

namespace quill::platform {

enum class AudioMixerGroup { Music, SFX, Env };

class AudioMixer {
public:
    static constexpr float minDecibels = -80.0f;
    static constexpr float maxDecibels = 20.0f;

    // "musicVol", "sfxVol" or "envVol"; values are clamped to the mixer's range. False (logged)
    // for any other name or a value that is not a number.
    static bool SetFloat(std::string_view name, float decibels);
    static bool GetFloat(std::string_view name, float& decibels);
    // Back to the parameter's default of 0 dB.
    static bool ClearFloat(std::string_view name);

    static std::string_view ParameterOf(AudioMixerGroup group);
    static float GroupDecibels(AudioMixerGroup group);
    // The linear gain the group applies to its sources: 10^(dB / 20), times the master volume.
    static float GroupVolume(AudioMixerGroup group);
    // The player's master volume over every group, 0 (silent) to 1 (as mixed); clamped.
    static void SetMasterVolume(float volume);
    static float masterVolume();

    // App restart: every parameter back to its default.
    static void Reset();
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::AudioMixerGroup, Music, SFX, Env);
