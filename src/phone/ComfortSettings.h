// The comfort screen of the settings app, beside the phone's own options: text size, subtitles
// always, reduced flashing and master volume. Each press stores the choice and applies it.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class ComfortSettings : public platform::Behaviour {
public:
    platform::Ref<platform::RectTransform> comfort_screen;

    void ToggleComfortScreen();
    void CycleTextSize();
    void ToggleSubtitlesAlways(bool state);
    void ToggleReducedFlashing(bool state);
    void CycleMasterVolume();
    // Shows the stored choices on the screen's controls, without pressing them.
    void ShowOptions();

    // What the text size button reads for each step.
    static std::string TextSizeLabel(int textSize);

protected:
    void Awake() override;

private:
    void Changed();
};

}  // namespace quill
