/*
 * Keeps one set of comfort options for the whole program and carries it between the preferences,
 * the audio mixer and the phone's canvas. options() hands out the shared struct itself, so a
 * caller can change it in place and then call Save, which stores and applies it; Load reads and
 * applies.
 */
#include "core/Comfort.h"

#include <algorithm>
#include <array>

#include "phone/PhoneOS.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Engine.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Canvas.h"
#include "presentation/AudioManager.h"

namespace quill {

using namespace platform;

namespace {
constexpr const char* kTextSize = "comfortTextSize";
constexpr const char* kSubtitlesAlways = "comfortSubtitlesAlways";
constexpr const char* kReducedFlashing = "comfortReducedFlashing";
constexpr const char* kMasterVolume = "masterVolume";
constexpr std::array<float, Comfort::kTextSizes> kScales = {1.0f, 1.15f, 1.3f};

ComfortOptions& current() {
    static ComfortOptions value;
    return value;
}

// An app restart forgets them with the preferences; the next load reads them again.
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { current() = ComfortOptions(); });
    return true;
}();
}  // namespace

ComfortOptions& Comfort::options() {
    return current();
}

void Comfort::Load() {
    ComfortOptions& o = options();
    // The clamp keeps the step a valid index into kScales: a stored 7 becomes 2 and -1 becomes 0.
    o.textSize = std::clamp(Preferences::GetInt(kTextSize, 0), 0, kTextSizes - 1);
    o.subtitlesAlways = Preferences::GetInt(kSubtitlesAlways, 0) == 1;
    o.reducedFlashing = Preferences::GetInt(kReducedFlashing, 0) == 1;
    o.masterVolume = std::clamp(Preferences::GetInt(kMasterVolume, 100), 0, 100);
    Apply();
}

void Comfort::Save() {
    const ComfortOptions& o = options();
    Preferences::SetInt(kTextSize, o.textSize);
    Preferences::SetInt(kSubtitlesAlways, o.subtitlesAlways ? 1 : 0);
    Preferences::SetInt(kReducedFlashing, o.reducedFlashing ? 1 : 0);
    Preferences::SetInt(kMasterVolume, o.masterVolume);
    Apply();
}

void Comfort::Apply() {
    const ComfortOptions& o = options();
    AudioMixer::SetMasterVolume(static_cast<float>(o.masterVolume) / 100.0f);
    // With no phone or no canvas the scale is skipped, so Apply has to run again once there is
    // one.
    if (PhoneOS::instance)
        if (auto* canvas = PhoneOS::instance->GetComponent<Canvas>())
            canvas->textScale = TextScale(o.textSize);
    if (AudioManager::instance) AudioManager::instance->UpdateOptions();
}

float Comfort::TextScale(int textSize) {
    return textSize >= 0 && textSize < kTextSizes ? kScales[static_cast<std::size_t>(textSize)]
                                                  : 1.0f;
}

int Comfort::NextVolume(int percent) {
    // Testing with > instead of equality also brings values between the steps back onto them: 80
    // gives 75, 60 gives 50 and 10 gives 0.
    if (percent > 75) return 75;
    if (percent > 50) return 50;
    if (percent > 25) return 25;
    if (percent > 0) return 0;
    return 100;
}

float Comfort::Flashing(float depth) {
    // A depth of 0.8 comes back as 0.2 when flashing is reduced.
    return options().reducedFlashing ? depth * kSoftened : depth;
}

}  // namespace quill
