/*
 * Holds the volume of each mixer group in decibels and one linear master volume, as state shared
 * by the whole program. Names and groups are both turned into an index into the same small array,
 * and GroupVolume combines a group's level with the master into the gain for its sources. An app
 * reset returns everything to the defaults.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace quill::platform {

namespace {

// The order must match AudioMixerGroup, whose numeric value is used as an index here and in
// decibels().
constexpr std::array<std::string_view, 3> kParameters = {"musicVol", "sfxVol", "envVol"};

std::array<float, 3>& decibels() {
    // Value-initialised, so every group starts at 0 dB, which is a gain of 1.
    static std::array<float, 3> values{};
    return values;
}

float& master() {
    static float volume = 1.0f;
    return volume;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { AudioMixer::Reset(); });
    return true;
}();

// Gives the parameter's slot, or -1 after logging an unknown name; callers must test for it before
// indexing.
int IndexOf(std::string_view name) {
    const auto found = std::find(kParameters.begin(), kParameters.end(), name);
    if (found != kParameters.end()) return static_cast<int>(found - kParameters.begin());
    Log::Info("AudioMixer: no exposed parameter named {}", name);
    return -1;
}

// Scene data may give a group as a number; one out of range belongs to no group.
std::optional<std::size_t> SlotOf(AudioMixerGroup group) {
    // The cast turns a negative number into a huge one, so the single comparison below rejects
    // both ends.
    const auto slot = static_cast<std::size_t>(group);
    if (slot < kParameters.size()) return slot;
    return std::nullopt;
}

}  // namespace

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    // Tested before the clamp because std::clamp would let NaN through. Infinities are refused
    // too, not clamped, and the old level stays.
    if (!std::isfinite(value)) {
        Log::Info("AudioMixer: {} cannot be set to {}", name, value);
        return false;
    }
    decibels()[index] = std::clamp(value, minDecibels, maxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) {
    const int index = IndexOf(name);
    // On an unknown name value is left untouched.
    if (index < 0) return false;
    value = decibels()[index];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    decibels()[index] = 0.0f;
    return true;
}

std::string_view AudioMixer::ParameterOf(AudioMixerGroup group) {
    const auto slot = SlotOf(group);
    return slot ? kParameters[*slot] : std::string_view{};
}

float AudioMixer::GroupDecibels(AudioMixerGroup group) {
    const auto slot = SlotOf(group);
    // An invalid group counts as 0 dB, so its sources still play and still follow the master
    // volume.
    return slot ? decibels()[*slot] : 0.0f;
}

float AudioMixer::GroupVolume(AudioMixerGroup group) {
    // At -20 dB and a master of 0.5 the gain is 0.1 * 0.5 = 0.05.
    return std::pow(10.0f, GroupDecibels(group) / 20.0f) * master();
}

void AudioMixer::SetMasterVolume(float volume) {
    // A value that is not finite falls back to full volume.
    master() = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float AudioMixer::masterVolume() {
    return master();
}

void AudioMixer::Reset() {
    decibels().fill(0.0f);
    master() = 1.0f;
}

}  // namespace quill::platform
