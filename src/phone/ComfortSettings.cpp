/*
 * Drives the comfort screen: a press changes a field of the shared Comfort options, then Changed
 * saves them and redraws the controls from them. The screen holds no choices of its own. Without a
 * screen the handlers still change and save the options, because ShowOptions then returns early.
 */
#include "phone/ComfortSettings.h"

#include "core/Comfort.h"
#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quill {

using namespace platform;

QUILL_TYPE(ComfortSettings, Behaviour) {
    type.Field("comfort_screen", &ComfortSettings::comfort_screen)
        .Method("ToggleComfortScreen", &ComfortSettings::ToggleComfortScreen)
        .Method("CycleTextSize", &ComfortSettings::CycleTextSize)
        .Method("ToggleSubtitlesAlways", &ComfortSettings::ToggleSubtitlesAlways)
        .Method("ToggleReducedFlashing", &ComfortSettings::ToggleReducedFlashing)
        .Method("CycleMasterVolume", &ComfortSettings::CycleMasterVolume)
        .Method("ShowOptions", &ComfortSettings::ShowOptions);
}

void ComfortSettings::Awake() {
    if (!comfort_screen) {
        Log::Info("{}: no comfort_screen; the comfort settings cannot be shown",
                  Scene::PathOf(gameObject()));
        return;
    }
    // The screen starts hidden, so the first ToggleComfortScreen shows it.
    comfort_screen->gameObject()->SetActive(false);
}

void ComfortSettings::ToggleComfortScreen() {
    if (!comfort_screen) return;
    GameObject* screen = comfort_screen->gameObject();
    screen->SetActive(!screen->activeSelf());
    // Refreshed only on opening, so that the controls match the options whatever changed them
    // while the screen was hidden.
    if (screen->activeSelf()) ShowOptions();
}

std::string ComfortSettings::TextSizeLabel(int textSize) {
    switch (textSize) {
        case 1:
            return "Aa+";
        case 2:
            return "Aa++";
        // Step 0 and a value outside the known steps both read as the plain size.
        default:
            return "Aa";
    }
}

void ComfortSettings::ShowOptions() {
    if (!comfort_screen) return;
    const ComfortOptions& o = Comfort::options();
    if (auto* label = comfort_screen->GetComponentAt<Text>("rows/textsize/btn-toggle/text"))
        label->text = TextSizeLabel(o.textSize);
    if (auto* label = comfort_screen->GetComponentAt<Text>("rows/volume/btn-toggle/text"))
        label->text = std::to_string(o.masterVolume) + "%";
    if (auto* toggle = comfort_screen->GetComponentAt<Toggle>("rows/subsalways/btn-toggle"))
        toggle->SetIsOnWithoutNotify(o.subtitlesAlways);
    if (auto* toggle = comfort_screen->GetComponentAt<Toggle>("rows/flashing/btn-toggle"))
        toggle->SetIsOnWithoutNotify(o.reducedFlashing);
}

void ComfortSettings::Changed() {
    // The handlers write their option before calling this, so both the save and the redraw see the
    // new value.
    Comfort::Save();
    ShowOptions();
}

void ComfortSettings::CycleTextSize() {
    ComfortOptions& o = Comfort::options();
    // Wraps around: after step kTextSizes - 1 comes 0 again.
    o.textSize = (o.textSize + 1) % Comfort::kTextSizes;
    Changed();
}

void ComfortSettings::ToggleSubtitlesAlways(bool state) {
    Comfort::options().subtitlesAlways = state;
    Changed();
}

void ComfortSettings::ToggleReducedFlashing(bool state) {
    Comfort::options().reducedFlashing = state;
    Changed();
    // A blink already running takes the new depth now.
    if (PhoneOS::instance) PhoneOS::instance->UpdateBattery(0.0f);
}

void ComfortSettings::CycleMasterVolume() {
    ComfortOptions& o = Comfort::options();
    o.masterVolume = Comfort::NextVolume(o.masterVolume);
    Changed();
}

}  // namespace quill
